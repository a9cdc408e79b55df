// The PNG writer on arbitrary pictures shaped like renderings: flat runs of
// a few colours, rows that repeat the row above or shift it sideways. zlib
// inflates each file and the Up filter is undone here: the pixels must come
// back byte for byte, and every chunk's CRC must hold.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFinding.h"
#include "imagefile/ImageEncoders.h"

namespace {

using veltrane::fuzz::Require;

uint32_t BigEndian(const std::string& Bytes, size_t At) {
  return static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 3]));
}

// The IDAT chunks' data joined, each chunk's CRC checked on the way.
std::string ImageData(const std::string& Png) {
  std::string data;
  for (size_t at = 8; at + 12 <= Png.size();) {
    const uint32_t length = BigEndian(Png, at);
    Require(at + 12 + length <= Png.size(), "a chunk runs past the file's end");
    const auto crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(Png.data() + at + 4), length + 4));
    Require(crc == BigEndian(Png, at + 8 + length), "a chunk's CRC is wrong");
    if (Png.compare(at + 4, 4, "IDAT") == 0) data.append(Png, at + 8, length);
    at += 12 + length;
  }
  return data;
}

// The pixels, blue, green, red, that the file decodes to.
std::vector<uint8_t> Decode(const std::string& Png, int32_t Width, int32_t Height) {
  const size_t rowBytes = 3 * static_cast<size_t>(Width);
  std::vector<uint8_t> filtered((rowBytes + 1) * static_cast<size_t>(Height));
  const std::string data = ImageData(Png);
  uLongf size = filtered.size();
  Require(uncompress(filtered.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                     data.size()) == Z_OK,
          "zlib cannot inflate the image data");
  Require(size == filtered.size(), "the image data has the wrong length");
  std::vector<uint8_t> bgr(rowBytes * static_cast<size_t>(Height));
  for (int32_t y = 0; y < Height; ++y) {
    const uint8_t* row = &filtered[static_cast<size_t>(y) * (rowBytes + 1)];
    Require(row[0] == 2, "a row is not filtered Up");
    for (size_t i = 0; i < rowBytes; ++i) {
      // The file holds red first, the raster blue first.
      const size_t into = i - i % 3 + (2 - i % 3);
      const uint8_t above = y == 0 ? 0 : bgr[static_cast<size_t>(y - 1) * rowBytes + into];
      bgr[static_cast<size_t>(y) * rowBytes + into] = static_cast<uint8_t>(row[1 + i] + above);
    }
  }
  return bgr;
}

// Width and height from the first two bytes (1 to 64 each), four colours
// from the next twelve, then each byte paints a run of pixels: the colour
// its low bits name, or the pixels above (straight or one aside).
std::vector<uint8_t> Picture(const uint8_t* Data, size_t Size, int32_t& Width, int32_t& Height) {
  Width = 1 + Data[0] % 64;
  Height = 1 + Data[1] % 64;
  uint8_t colours[4][3] = {};
  for (size_t i = 0; i < 12 && 2 + i < Size; ++i)
    colours[i / 3][i % 3] = Data[2 + i];
  const size_t pixels = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  std::vector<uint8_t> bgr(3 * pixels, 0);
  size_t at = 0;
  for (size_t i = 14; i < Size && at < pixels; ++i) {
    const int kind = Data[i] & 7;
    for (size_t run = 1 + (Data[i] >> 3); run > 0 && at < pixels; --run, ++at) {
      for (int c = 0; c < 3; ++c) {
        const size_t above = at >= static_cast<size_t>(Width) + 1 ? at - Width - (kind == 5) : at;
        bgr[3 * at + c] = kind < 4 ? colours[kind][c] : bgr[3 * above + c];
      }
    }
  }
  return bgr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2) return 0;
  int32_t width = 0;
  int32_t height = 0;
  const std::vector<uint8_t> bgr = Picture(Data, Size, width, height);
  const veltrane::TBgrImage image{bgr.data(), width, height, 3 * width};
  Require(Decode(veltrane::EncodePng(image), width, height) == bgr,
          "the PNG file does not decode to the picture");
  return 0;
}
