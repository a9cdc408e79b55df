// Each picture format's bytes: read back by an independent reader, every
// pixel comes back; the headers are laid out as other programs read them;
// and a file written holds exactly the encoding its name asks for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "imagefile/DecodePng.h"
#include "imagefile/ImageEncoders.h"
#include "imagefile/ImageFile.h"

namespace veltrane {
namespace {

// Every pixel of Image, rows from the top, as red, green, blue.
std::vector<TRgb> RgbPixels(const TBgrImage& Image) {
  std::vector<TRgb> rgb;
  for (int32_t y = 0; y < Image.Height; ++y) {
    const uint8_t* row = Image.Row(y);
    for (int32_t x = 0; x < Image.Width; ++x)
      rgb.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
  }
  return rgb;
}

// A picture of pseudo-random pixels whose rows are longer than the pixels
// they hold: the bytes past a row's last pixel belong to no picture.
class TTestPicture {
 public:
  TTestPicture(int32_t Width, int32_t Height)
      : width_(Width),
        height_(Height),
        bytes_per_line_(3 * Width + 5),
        bytes_(static_cast<size_t>(bytes_per_line_) * Height) {
    uint32_t seed = static_cast<uint32_t>(Width * 31 + Height);
    for (uint8_t& byte : bytes_) {
      seed = seed * 1664525u + 1013904223u;
      byte = static_cast<uint8_t>(seed >> 24);
    }
  }

  TBgrImage Image() const { return {bytes_.data(), width_, height_, bytes_per_line_}; }

  std::vector<TRgb> Pixels() const { return RgbPixels(Image()); }

 private:
  int32_t width_;
  int32_t height_;
  int32_t bytes_per_line_;
  std::vector<uint8_t> bytes_;
};

uint8_t ByteAt(const std::string& Bytes, size_t At) {
  return static_cast<uint8_t>(Bytes.at(At));
}

uint32_t LittleEndianAt(const std::string& Bytes, size_t At, int Size) {
  uint32_t value = 0;
  for (int i = Size - 1; i >= 0; --i)
    value = value << 8 | ByteAt(Bytes, At + i);
  return value;
}

std::vector<TRgb> ReadPpm(const std::string& Bytes, int32_t Width, int32_t Height) {
  const std::string header =
      "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
  EXPECT_EQ(Bytes.substr(0, header.size()), header);
  std::vector<TRgb> rgb;
  for (size_t at = header.size(); at + 2 < Bytes.size(); at += 3)
    rgb.push_back({ByteAt(Bytes, at), ByteAt(Bytes, at + 1), ByteAt(Bytes, at + 2)});
  return rgb;
}

// Reads the pixels where the header says they are, bottom row first.
std::vector<TRgb> ReadBmp(const std::string& Bytes, int32_t Width, int32_t Height) {
  EXPECT_EQ(LittleEndianAt(Bytes, 18, 4), static_cast<uint32_t>(Width));
  EXPECT_EQ(LittleEndianAt(Bytes, 22, 4), static_cast<uint32_t>(Height));
  const size_t pixelsAt = LittleEndianAt(Bytes, 10, 4);
  const size_t rowBytes = (3 * static_cast<size_t>(Width) + 3) / 4 * 4;
  std::vector<TRgb> rgb;
  for (int32_t y = 0; y < Height; ++y) {
    const size_t row = pixelsAt + static_cast<size_t>(Height - 1 - y) * rowBytes;
    for (int32_t x = 0; x < Width; ++x) {
      const size_t at = row + 3 * static_cast<size_t>(x);
      rgb.push_back({ByteAt(Bytes, at + 2), ByteAt(Bytes, at + 1), ByteAt(Bytes, at)});
    }
  }
  return rgb;
}

TEST(ImageEncoders, EveryFormatGivesBackEveryPixel) {
  const struct { int32_t Width, Height; } sizes[] = {{1, 1}, {5, 3}, {4, 2}, {97, 61}, {300, 200}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
    const TTestPicture picture(size.Width, size.Height);
    const std::vector<TRgb> pixels = picture.Pixels();
    EXPECT_EQ(ReadPpm(EncodePpm(picture.Image()), size.Width, size.Height), pixels);
    EXPECT_EQ(ReadBmp(EncodeBmp(picture.Image()), size.Width, size.Height), pixels);
    EXPECT_EQ(ReadPng(EncodePng(picture.Image()), size.Width, size.Height), pixels);
  }
}

// The 14-byte file header and the 40-byte information header, and rows of
// 5 pixels padded from 15 to 16 bytes with zeros.
TEST(ImageEncoders, BmpHeadersAndRowPadding) {
  const TTestPicture picture(5, 3);
  const std::string bmp = EncodeBmp(picture.Image());
  ASSERT_EQ(bmp.size(), 54u + 3 * 16);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  const struct {
    size_t At;
    int Size;
    uint32_t Value;
  } fields[] = {
      {2, 4, 102},    // file size
      {6, 4, 0},      // reserved
      {10, 4, 54},    // where the pixels start
      {14, 4, 40},    // information header size
      {26, 2, 1},     // planes
      {28, 2, 24},    // bits per pixel
      {30, 4, 0},     // no compression
      {34, 4, 48},    // pixel bytes
      {38, 4, 3937},  // 100 dots per inch, across
      {42, 4, 3937},  // and down
      {46, 4, 0},     // no palette
      {50, 4, 0},
  };
  for (const auto& field : fields) {
    EXPECT_EQ(LittleEndianAt(bmp, field.At, field.Size), field.Value) << "at " << field.At;
  }
  for (size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(ByteAt(bmp, 54 + row * 16 + 15), 0) << "row " << row;
  }
}

// The CRC of PNG's chunks (and zlib's), bit by bit: an ancillary chunk with
// a wrong CRC is skipped by libpng with a warning, so it is checked here.
uint32_t Crc32(const std::string& Bytes) {
  uint32_t crc = 0xffffffffu;
  for (const char byte : Bytes) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit)
      crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
  }
  return ~crc;
}

// The chunk types of a PNG file, in order, the IDAT chunks counted as one;
// each chunk's CRC is checked on the way.
std::vector<std::string> ChunkTypes(const std::string& Png) {
  std::vector<std::string> types;
  for (size_t at = 8; at + 8 <= Png.size();) {
    const uint32_t length = ByteAt(Png, at) << 24 | ByteAt(Png, at + 1) << 16 |
                            ByteAt(Png, at + 2) << 8 | ByteAt(Png, at + 3);
    const std::string type = Png.substr(at + 4, 4);
    const uint32_t stored = ByteAt(Png, at + 8 + length) << 24 |
                            ByteAt(Png, at + 9 + length) << 16 |
                            ByteAt(Png, at + 10 + length) << 8 | ByteAt(Png, at + 11 + length);
    EXPECT_EQ(stored, Crc32(Png.substr(at + 4, 4 + length))) << type << " at " << at;
    if (types.empty() || types.back() != type) types.push_back(type);
    at += 12 + static_cast<size_t>(length);
  }
  return types;
}

// 8-bit RGB with its resolution and nothing that changes from run to run,
// such as a time: the same picture always gives the same bytes.
TEST(ImageEncoders, PngIsRgbWithItsResolutionOnly) {
  const TTestPicture picture(97, 61);
  const std::string png = EncodePng(picture.Image());
  ASSERT_GE(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(24, 5), std::string("\x08\x02\x00\x00\x00", 5));  // 8-bit RGB, no interlace
  // 3937 pixels a metre (100 dots per inch) across and down, the unit the metre
  EXPECT_EQ(png.substr(33, 17),
            std::string("\x00\x00\x00\x09pHYs\x00\x00\x0f\x61\x00\x00\x0f\x61\x01", 17));
  EXPECT_EQ(ChunkTypes(png), (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
  EXPECT_EQ(png, EncodePng(picture.Image()));
}

// A picture as a rendering makes one: a background and flat-shaded
// triangles, so that most rows repeat the row above and long runs of one
// colour meet sharp edges, with rows longer than their pixels.
class TFlatPicture {
 public:
  TFlatPicture(int32_t Width, int32_t Height, int Triangles)
      : width_(Width),
        height_(Height),
        bytes_per_line_(3 * Width + 7),
        bytes_(static_cast<size_t>(bytes_per_line_) * Height, 0xA5) {
    for (int32_t y = 0; y < Height; ++y)
      for (int32_t x = 0; x < Width; ++x)
        Put(x, y, {0x20, 0x40, 0x80});
    uint32_t seed = static_cast<uint32_t>(Width * 131 + Height * 7 + Triangles);
    const auto next = [&seed](uint32_t Below) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int32_t>((seed >> 8) % Below);
    };
    for (int t = 0; t < Triangles; ++t) {
      const int32_t top = next(static_cast<uint32_t>(Height));
      const int32_t rows = 1 + next(static_cast<uint32_t>(Height - top));
      const int32_t left = next(static_cast<uint32_t>(Width));
      const int32_t lean = next(5) - 2;
      const TRgb colour = {static_cast<uint8_t>(next(256)), static_cast<uint8_t>(next(256)),
                           static_cast<uint8_t>(next(256))};
      for (int32_t y = top; y < top + rows; ++y) {
        const int32_t from = std::clamp(left + lean * (y - top), 0, Width - 1);
        const int32_t to = std::clamp(from + (y - top) + 1, 0, Width);
        for (int32_t x = from; x < to; ++x)
          Put(x, y, colour);
      }
    }
  }

  TBgrImage Image() const { return {bytes_.data(), width_, height_, bytes_per_line_}; }

  std::vector<TRgb> Pixels() const { return RgbPixels(Image()); }

 private:
  void Put(int32_t X, int32_t Y, TRgb Rgb) {
    uint8_t* pixel = &bytes_[static_cast<size_t>(Y) * bytes_per_line_ + 3 * static_cast<size_t>(X)];
    pixel[0] = Rgb[2];
    pixel[1] = Rgb[1];
    pixel[2] = Rgb[0];
  }

  int32_t width_;
  int32_t height_;
  int32_t bytes_per_line_;
  std::vector<uint8_t> bytes_;
};

// The rows are filtered against the row above and compressed whole: a single
// row or column, one colour everywhere, rows wider than tall and the sizes
// of the view and of a large file all decode to the picture encoded.
TEST(ImageEncoders, PngOfFlatShadedPicturesGivesBackEveryPixel) {
  const struct {
    int32_t Width, Height;
    int Triangles;
  } cases[] = {
      {1, 1, 1},       {1, 300, 4},    {300, 1, 4},    {16, 16, 0},     {2, 2, 3},
      {600, 600, 200}, {1001, 37, 50}, {37, 1001, 50}, {2400, 40, 100}, {1200, 1200, 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", " +
                 std::to_string(c.Triangles) + " triangles");
    const TFlatPicture picture(c.Width, c.Height, c.Triangles);
    const std::string png = EncodePng(picture.Image());
    EXPECT_EQ(ReadPng(png, c.Width, c.Height), picture.Pixels());
    EXPECT_EQ(ChunkTypes(png), (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
  }
}

// A picture without pixels has no PNG file; the refusal comes back as an
// exception, not as an abort of the process.
TEST(ImageEncoders, APictureWithoutPixelsThrows) {
  const TTestPicture picture(5, 3);
  TBgrImage empty = picture.Image();
  empty.Width = 0;
  EXPECT_THROW(EncodePng(empty), TImageEncoding);
}

class WriteImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltrane-imagefile-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& Name) const { return (dir_ / Name).string(); }

 private:
  std::filesystem::path dir_;
};

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WriteImageTest, TheFileHoldsTheEncodingItsNameAsksFor) {
  const TTestPicture picture(5, 3);
  const struct {
    const char* Name;
    TImageFormat Format;
  } cases[] = {
      {"a.png", TImageFormat::Png}, {"b.PPM", TImageFormat::Ppm}, {"c.bmp", TImageFormat::Bmp}};
  for (const auto& c : cases) {
    WriteImage(picture.Image(), Path(c.Name));
    EXPECT_EQ(ReadFile(Path(c.Name)), EncodeImage(picture.Image(), c.Format)) << c.Name;
  }
}

TEST_F(WriteImageTest, AnUnknownFormatWritesNothing) {
  const TTestPicture picture(5, 3);
  try {
    WriteImage(picture.Image(), Path("a.jpg"));
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot write \"" + Path("a.jpg") + "\": unknown picture format");
  }
  EXPECT_FALSE(std::filesystem::exists(Path("a.jpg")));
}

}  // namespace
}  // namespace veltrane
