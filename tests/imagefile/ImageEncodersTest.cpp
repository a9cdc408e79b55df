// Each picture format's bytes: read back by an independent reader, every
// pixel comes back; the headers are laid out as other programs read them;
// and a file written holds exactly the encoding its name asks for.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "imagefile/ImageEncoders.h"
#include "imagefile/ImageFile.h"

namespace veltrane {
namespace {

using TRgb = std::array<uint8_t, 3>;

// A picture of pseudo-random pixels whose rows are longer than the pixels
// they hold: the bytes past a row's last pixel belong to no picture.
class TTestPicture {
 public:
  TTestPicture(int32_t Width, int32_t Height)
      : width_(Width),
        height_(Height),
        bytes_per_line_(3 * Width + 5),
        bytes_(static_cast<size_t>(bytes_per_line_) * Height) {
    uint32_t Seed = static_cast<uint32_t>(Width * 31 + Height);
    for (uint8_t& Byte : bytes_) {
      Seed = Seed * 1664525u + 1013904223u;
      Byte = static_cast<uint8_t>(Seed >> 24);
    }
  }

  TBgrImage Image() const { return {bytes_.data(), width_, height_, bytes_per_line_}; }

  // Every pixel, rows from the top, as red, green, blue.
  std::vector<TRgb> Pixels() const {
    std::vector<TRgb> Rgb;
    for (int32_t Y = 0; Y < height_; ++Y) {
      const uint8_t* Row = Image().Row(Y);
      for (int32_t X = 0; X < width_; ++X)
        Rgb.push_back({Row[3 * X + 2], Row[3 * X + 1], Row[3 * X]});
    }
    return Rgb;
  }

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
  uint32_t Value = 0;
  for (int I = Size - 1; I >= 0; --I)
    Value = Value << 8 | ByteAt(Bytes, At + I);
  return Value;
}

std::vector<TRgb> ReadPpm(const std::string& Bytes, int32_t Width, int32_t Height) {
  const std::string Header =
      "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
  EXPECT_EQ(Bytes.substr(0, Header.size()), Header);
  std::vector<TRgb> Rgb;
  for (size_t At = Header.size(); At + 2 < Bytes.size(); At += 3)
    Rgb.push_back({ByteAt(Bytes, At), ByteAt(Bytes, At + 1), ByteAt(Bytes, At + 2)});
  return Rgb;
}

// Reads the pixels where the header says they are, bottom row first.
std::vector<TRgb> ReadBmp(const std::string& Bytes, int32_t Width, int32_t Height) {
  EXPECT_EQ(LittleEndianAt(Bytes, 18, 4), static_cast<uint32_t>(Width));
  EXPECT_EQ(LittleEndianAt(Bytes, 22, 4), static_cast<uint32_t>(Height));
  const size_t PixelsAt = LittleEndianAt(Bytes, 10, 4);
  const size_t RowBytes = (3 * static_cast<size_t>(Width) + 3) / 4 * 4;
  std::vector<TRgb> Rgb;
  for (int32_t Y = 0; Y < Height; ++Y) {
    const size_t Row = PixelsAt + static_cast<size_t>(Height - 1 - Y) * RowBytes;
    for (int32_t X = 0; X < Width; ++X) {
      const size_t At = Row + 3 * static_cast<size_t>(X);
      Rgb.push_back({ByteAt(Bytes, At + 2), ByteAt(Bytes, At + 1), ByteAt(Bytes, At)});
    }
  }
  return Rgb;
}

std::vector<TRgb> ReadPng(const std::string& Bytes, int32_t Width, int32_t Height) {
  png_image Image;
  std::memset(&Image, 0, sizeof Image);
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&Image, Bytes.data(), Bytes.size())) {
    ADD_FAILURE() << "libpng cannot read it: " << Image.message;
    return {};
  }
  EXPECT_EQ(Image.width, static_cast<png_uint_32>(Width));
  EXPECT_EQ(Image.height, static_cast<png_uint_32>(Height));
  Image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> Buffer(PNG_IMAGE_SIZE(Image));
  if (!png_image_finish_read(&Image, nullptr, Buffer.data(), 0, nullptr)) {
    ADD_FAILURE() << "libpng cannot read it: " << Image.message;
    return {};
  }
  std::vector<TRgb> Rgb;
  for (size_t At = 0; At + 2 < Buffer.size(); At += 3)
    Rgb.push_back({Buffer[At], Buffer[At + 1], Buffer[At + 2]});
  return Rgb;
}

TEST(ImageEncoders, EveryFormatGivesBackEveryPixel) {
  const struct { int32_t Width, Height; } Sizes[] = {{1, 1}, {5, 3}, {4, 2}, {97, 61}};
  for (const auto& Size : Sizes) {
    SCOPED_TRACE(std::to_string(Size.Width) + " x " + std::to_string(Size.Height));
    const TTestPicture Picture(Size.Width, Size.Height);
    const std::vector<TRgb> Pixels = Picture.Pixels();
    EXPECT_EQ(ReadPpm(EncodePpm(Picture.Image()), Size.Width, Size.Height), Pixels);
    EXPECT_EQ(ReadBmp(EncodeBmp(Picture.Image()), Size.Width, Size.Height), Pixels);
    EXPECT_EQ(ReadPng(EncodePng(Picture.Image()), Size.Width, Size.Height), Pixels);
  }
}

// The 14-byte file header and the 40-byte information header, and rows of
// 5 pixels padded from 15 to 16 bytes with zeros.
TEST(ImageEncoders, BmpHeadersAndRowPadding) {
  const TTestPicture Picture(5, 3);
  const std::string Bmp = EncodeBmp(Picture.Image());
  ASSERT_EQ(Bmp.size(), 54u + 3 * 16);
  EXPECT_EQ(Bmp.substr(0, 2), "BM");
  const struct {
    size_t At;
    int Size;
    uint32_t Value;
  } Fields[] = {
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
  for (const auto& Field : Fields) {
    EXPECT_EQ(LittleEndianAt(Bmp, Field.At, Field.Size), Field.Value) << "at " << Field.At;
  }
  for (size_t Row = 0; Row < 3; ++Row) {
    EXPECT_EQ(ByteAt(Bmp, 54 + Row * 16 + 15), 0) << "row " << Row;
  }
}

// The chunk types of a PNG file, in order, the IDAT chunks counted as one.
std::vector<std::string> ChunkTypes(const std::string& Png) {
  std::vector<std::string> Types;
  for (size_t At = 8; At + 8 <= Png.size();) {
    const uint32_t Length = ByteAt(Png, At) << 24 | ByteAt(Png, At + 1) << 16 |
                            ByteAt(Png, At + 2) << 8 | ByteAt(Png, At + 3);
    const std::string Type = Png.substr(At + 4, 4);
    if (Types.empty() || Types.back() != Type) Types.push_back(Type);
    At += 12 + static_cast<size_t>(Length);
  }
  return Types;
}

// 8-bit RGB with its resolution and nothing that changes from run to run,
// such as a time: the same picture always gives the same bytes.
TEST(ImageEncoders, PngIsRgbWithItsResolutionOnly) {
  const TTestPicture Picture(97, 61);
  const std::string Png = EncodePng(Picture.Image());
  ASSERT_GE(Png.size(), 33u);
  EXPECT_EQ(Png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(Png.substr(24, 5), std::string("\x08\x02\x00\x00\x00", 5));  // 8-bit RGB, no interlace
  EXPECT_EQ(ChunkTypes(Png), (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
  EXPECT_EQ(Png, EncodePng(Picture.Image()));
}

// libpng refuses a picture without pixels; its refusal comes back as an
// exception, not as an abort of the process.
TEST(ImageEncoders, APictureThePngLibraryRefusesThrows) {
  const TTestPicture Picture(5, 3);
  TBgrImage Empty = Picture.Image();
  Empty.Width = 0;
  EXPECT_THROW(EncodePng(Empty), TImageEncoding);
}

class WriteImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char Template[] = "/tmp/veltrane-imagefile-test.XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    dir_ = Template;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& Name) const { return (dir_ / Name).string(); }

 private:
  std::filesystem::path dir_;
};

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

TEST_F(WriteImageTest, TheFileHoldsTheEncodingItsNameAsksFor) {
  const TTestPicture Picture(5, 3);
  const struct {
    const char* Name;
    TImageFormat Format;
  } Cases[] = {
      {"a.png", TImageFormat::Png}, {"b.PPM", TImageFormat::Ppm}, {"c.bmp", TImageFormat::Bmp}};
  for (const auto& C : Cases) {
    WriteImage(Picture.Image(), Path(C.Name));
    EXPECT_EQ(ReadFile(Path(C.Name)), EncodeImage(Picture.Image(), C.Format)) << C.Name;
  }
}

TEST_F(WriteImageTest, AnUnknownFormatWritesNothing) {
  const TTestPicture Picture(5, 3);
  try {
    WriteImage(Picture.Image(), Path("a.jpg"));
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& Error) {
    EXPECT_EQ(std::string(Error.what()),
              "cannot write \"" + Path("a.jpg") + "\": unknown picture format");
  }
  EXPECT_FALSE(std::filesystem::exists(Path("a.jpg")));
}

}  // namespace
}  // namespace veltrane
