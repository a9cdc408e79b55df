#include <cstring>
#include <string>

#include "imagefile/ImageEncoders.h"

namespace veltrane {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Appends the lowest Size bytes of Value, least significant first.
void PutLittleEndian(std::string& Bytes, uint32_t Value, int Size) {
  for (int I = 0; I < Size; ++I)
    Bytes += static_cast<char>((Value >> (8 * I)) & 0xff);
}

std::string Headers(const TBgrImage& Image, uint32_t PixelBytes) {
  const uint32_t PixelsAt = kFileHeaderSize + kInfoHeaderSize;
  std::string Bytes = "BM";
  PutLittleEndian(Bytes, PixelsAt + PixelBytes, 4);
  PutLittleEndian(Bytes, 0, 4);  // reserved
  PutLittleEndian(Bytes, PixelsAt, 4);
  PutLittleEndian(Bytes, kInfoHeaderSize, 4);
  PutLittleEndian(Bytes, static_cast<uint32_t>(Image.Width), 4);
  PutLittleEndian(Bytes, static_cast<uint32_t>(Image.Height), 4);  // positive: bottom row first
  PutLittleEndian(Bytes, 1, 2);                                    // planes
  PutLittleEndian(Bytes, 24, 2);                                   // bits per pixel
  PutLittleEndian(Bytes, 0, 4);                                    // no compression
  PutLittleEndian(Bytes, PixelBytes, 4);
  PutLittleEndian(Bytes, kPixelsPerMetre, 4);
  PutLittleEndian(Bytes, kPixelsPerMetre, 4);
  PutLittleEndian(Bytes, 0, 4);  // colours used: none, no palette
  PutLittleEndian(Bytes, 0, 4);  // important colours: all
  return Bytes;
}

}  // namespace

std::string EncodeBmp(const TBgrImage& Image) {
  const size_t RowBytes = static_cast<size_t>(Image.Width) * 3;
  const size_t PaddedRow = (RowBytes + 3) / 4 * 4;
  const size_t PixelBytes = PaddedRow * static_cast<size_t>(Image.Height);
  std::string Bytes = Headers(Image, static_cast<uint32_t>(PixelBytes));
  const size_t Header = Bytes.size();
  Bytes.resize(Header + PixelBytes, '\0');
  for (int32_t Y = 0; Y < Image.Height; ++Y) {
    const size_t At = Header + static_cast<size_t>(Image.Height - 1 - Y) * PaddedRow;
    std::memcpy(Bytes.data() + At, Image.Row(Y), RowBytes);
  }
  return Bytes;
}

}  // namespace veltrane
