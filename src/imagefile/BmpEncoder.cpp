/*
 * Builds a whole BMP file in one string: the headers come first, their fixed size telling where
 * the pixels start, then the picture's rows are copied behind them in reverse order, their bytes
 * unchanged.
 */
#include <cstring>
#include <string>

#include "imagefile/ImageEncoders.h"

namespace veltrane {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Appends the lowest Size bytes of Value, least significant first.
void PutLittleEndian(std::string& Bytes, uint32_t Value, int Size) {
  for (int i = 0; i < Size; ++i)
    Bytes += static_cast<char>((Value >> (8 * i)) & 0xff);
}

std::string Headers(const TBgrImage& Image, uint32_t PixelBytes) {
  const uint32_t pixelsAt = kFileHeaderSize + kInfoHeaderSize;
  std::string bytes = "BM";
  PutLittleEndian(bytes, pixelsAt + PixelBytes, 4);
  PutLittleEndian(bytes, 0, 4);  // reserved
  PutLittleEndian(bytes, pixelsAt, 4);
  PutLittleEndian(bytes, kInfoHeaderSize, 4);
  PutLittleEndian(bytes, static_cast<uint32_t>(Image.Width), 4);
  PutLittleEndian(bytes, static_cast<uint32_t>(Image.Height), 4);  // positive: bottom row first
  PutLittleEndian(bytes, 1, 2);                                    // planes
  PutLittleEndian(bytes, 24, 2);                                   // bits per pixel
  PutLittleEndian(bytes, 0, 4);                                    // no compression
  PutLittleEndian(bytes, PixelBytes, 4);
  PutLittleEndian(bytes, kPixelsPerMetre, 4);
  PutLittleEndian(bytes, kPixelsPerMetre, 4);
  PutLittleEndian(bytes, 0, 4);  // colours used: none, no palette
  PutLittleEndian(bytes, 0, 4);  // important colours: all
  return bytes;
}

}  // namespace

std::string EncodeBmp(const TBgrImage& Image) {
  const size_t rowBytes = static_cast<size_t>(Image.Width) * 3;
  // Rounds up to a multiple of 4: a row of 5 pixels has 15 bytes and takes 16, one of 4 pixels has
  // 12 and stays at 12.
  const size_t paddedRow = (rowBytes + 3) / 4 * 4;
  const size_t pixelBytes = paddedRow * static_cast<size_t>(Image.Height);
  std::string bytes = Headers(Image, static_cast<uint32_t>(pixelBytes));
  const size_t header = bytes.size();
  // The zeros filled in here become the padding, as the loop below copies only each row's pixel
  // bytes.
  bytes.resize(header + pixelBytes, '\0');
  for (int32_t y = 0; y < Image.Height; ++y) {
    // With 3 rows, y = 0 goes to slot 2, the last, and y = 2 to slot 0, right after the headers.
    const size_t at = header + static_cast<size_t>(Image.Height - 1 - y) * paddedRow;
    std::memcpy(bytes.data() + at, Image.Row(y), rowBytes);
  }
  return bytes;
}

}  // namespace veltrane
