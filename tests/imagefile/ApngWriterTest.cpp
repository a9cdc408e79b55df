// The animated PNG writer: its chunks in order, numbered and checked, every
// frame decoded by zlib back to its picture, libpng reading the first frame
// as the still picture, and the frames it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imagefile/ApngWriter.h"
#include "imagefile/DecodePng.h"
#include "imagefile/ImageEncoders.h"
#include "support/PngFrames.h"

namespace veltrane {
namespace {

// A picture whose rows are longer than its pixels (the bytes past a row's
// last pixel belong to no picture): flat runs of a few colours that change
// with Seed, or pseudo-random bytes.
class TFramePicture {
 public:
  TFramePicture(int32_t Width, int32_t Height, uint32_t Seed, bool Noise)
      : width_(Width),
        height_(Height),
        bytes_per_line_(3 * Width + 7),
        bytes_(static_cast<size_t>(bytes_per_line_) * static_cast<size_t>(Height)) {
    uint32_t state = Seed * 2654435761u + 1;
    for (int32_t y = 0; y < Height; ++y) {
      for (int32_t x = 0; x < bytes_per_line_; ++x) {
        state = state * 1664525u + 1013904223u;
        const uint8_t flat = static_cast<uint8_t>((x / 3 / 8 + y / 5 + Seed) * 40 + x % 3);
        bytes_[static_cast<size_t>(y) * bytes_per_line_ + x] =
            Noise ? static_cast<uint8_t>(state >> 24) : flat;
      }
    }
  }

  TBgrImage Image() const { return {bytes_.data(), width_, height_, bytes_per_line_}; }

  // Rows packed, blue, green, red, as the reader gives them.
  std::vector<uint8_t> Packed() const {
    std::vector<uint8_t> packed;
    for (int32_t y = 0; y < height_; ++y)
      packed.insert(packed.end(), Image().Row(y), Image().Row(y) + 3 * width_);
    return packed;
  }

 private:
  int32_t width_;
  int32_t height_;
  int32_t bytes_per_line_;
  std::vector<uint8_t> bytes_;
};

std::vector<TFramePicture> FramePictures(int32_t Width, int32_t Height, int Count) {
  std::vector<TFramePicture> pictures;
  for (int i = 0; i < Count; ++i)
    pictures.emplace_back(Width, Height, static_cast<uint32_t>(i), i % 2 == 1);
  return pictures;
}

TEST(ApngWriter, ChunksAreInOrderNumberedAndEveryFrameDecodes) {
  const struct {
    int32_t Width, Height;
    int Frames;
    TFrameDelay Delay;
    std::vector<std::string> Chunks;
  } cases[] = {
      {1, 1, 1, {1, 10}, {"IHDR", "pHYs", "acTL", "fcTL", "IDAT", "IEND"}},
      {37,
       23,
       3,
       {40, 1000},
       {"IHDR", "pHYs", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL", "fdAT", "IEND"}},
      {600, 600, 4, {10000, 1000}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    const std::vector<TFramePicture> pictures = FramePictures(c.Width, c.Height, c.Frames);
    TApngWriter writer(c.Width, c.Height, c.Delay);
    for (const TFramePicture& picture : pictures)
      writer.AddFrame(picture.Image());
    EXPECT_EQ(writer.Frames(), static_cast<uint32_t>(c.Frames));
    const std::string png = writer.Finish();

    testing::TApngFile file;
    ASSERT_NO_THROW(file = testing::ReadApng(png));
    if (!c.Chunks.empty()) {
      EXPECT_EQ(file.ChunkTypes, c.Chunks);
    }
    EXPECT_EQ(file.Width, c.Width);
    EXPECT_EQ(file.Height, c.Height);
    EXPECT_EQ(file.FrameCount, static_cast<uint32_t>(c.Frames));
    EXPECT_EQ(file.Plays, 0u);  // for ever
    ASSERT_EQ(file.Frames.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
      EXPECT_EQ(file.Frames[i].DelayNumerator, c.Delay.Numerator);
      EXPECT_EQ(file.Frames[i].DelayDenominator, c.Delay.Denominator);
      EXPECT_TRUE(file.Frames[i].Bgr == pictures[i].Packed()) << "frame " << i;
    }
    // A reader that knows no animation shows the first frame, as its still
    // picture holds it.
    EXPECT_EQ(ReadPng(png, c.Width, c.Height),
              ReadPng(EncodePng(pictures[0].Image()), c.Width, c.Height));
  }
}

// A frame of another size is refused and leaves the file as it was; so is a
// size without pixels, and an animation without frames.
TEST(ApngWriter, RefusesWhatNoAnimationHolds) {
  EXPECT_THROW(TApngWriter(0, 5, {}), TImageEncoding);
  EXPECT_THROW(TApngWriter(5, -1, {}), TImageEncoding);
  EXPECT_THROW(TApngWriter(5, 5, {}).Finish(), TImageEncoding);

  const std::vector<TFramePicture> pictures = FramePictures(8, 6, 2);
  TApngWriter writer(8, 6, {});
  writer.AddFrame(pictures[0].Image());
  for (const auto& [Width, Height] : {std::pair{9, 6}, {8, 5}}) {
    const TFramePicture other(Width, Height, 7, false);
    EXPECT_THROW(writer.AddFrame(other.Image()), TImageEncoding);
  }
  writer.AddFrame(pictures[1].Image());
  const testing::TApngFile file = testing::ReadApng(writer.Finish());
  ASSERT_EQ(file.Frames.size(), 2u);
  EXPECT_TRUE(file.Frames[1].Bgr == pictures[1].Packed());
}

// The chunk whose type starts at TypeAt with Byte (from the type's start)
// changed to Value, and its CRC made right again.
std::string ChangedChunk(std::string Png, size_t TypeAt, size_t Byte, char Value) {
  Png[TypeAt + Byte] = Value;
  const uint32_t length = testing::PngNumber(Png, TypeAt - 4);
  const auto crc = static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(Png.data() + TypeAt), length + 4));
  for (int i = 0; i < 4; ++i)
    Png[TypeAt + 4 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
  return Png;
}

// The reader the tests hold the writer to finds each fault it looks for.
TEST(ApngWriter, TheTestsReaderFindsABrokenFile) {
  const std::vector<TFramePicture> pictures = FramePictures(8, 6, 3);
  TApngWriter writer(8, 6, {});
  for (const TFramePicture& picture : pictures)
    writer.AddFrame(picture.Image());
  const std::string png = writer.Finish();
  ASSERT_NO_THROW(testing::ReadApng(png));
  const size_t secondControl = png.find("fcTL", png.find("fcTL") + 4);
  const size_t lastData = png.rfind("fdAT");
  std::string badCrc = png;
  badCrc[png.size() - 13] ^= 1;
  const struct {
    const char* What;
    std::string Png;
  } broken[] = {
      {"a CRC", badCrc},
      {"an fcTL's number", ChangedChunk(png, secondControl, 7, 9)},
      {"an fdAT's number", ChangedChunk(png, lastData, 7, 2)},
      {"the frame count", ChangedChunk(png, png.find("acTL"), 7, 2)},
      {"a frame's place", ChangedChunk(png, secondControl, 4 + 15, 1)},
      {"a frame's blend op", ChangedChunk(png, secondControl, 4 + 25, 1)},
      {"a frame's pixels", ChangedChunk(png, lastData, 4 + 4 + 9, 0x55)},
  };
  for (const auto& file : broken)
    EXPECT_THROW(testing::ReadApng(file.Png), std::runtime_error) << file.What;
}

}  // namespace
}  // namespace veltrane
