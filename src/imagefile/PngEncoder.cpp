// PNG's container (signature, IHDR, pHYs, IDAT, IEND) around the rows'
// zlib stream; libdeflate gives the checksums.
#include <libdeflate.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "imagefile/DeflateWriter.h"
#include "imagefile/ImageEncoders.h"
#include "imagefile/PngRows.h"

namespace veltrane {

namespace {

// A chunk's length is a 31-bit number; a longer stream goes in several IDAT
// chunks, which a reader joins.
constexpr size_t kMostChunkBytes = 0x7fffffff;

void AppendBigEndian(std::string& Out, uint32_t Value) {
  const char bytes[4] = {static_cast<char>(Value >> 24), static_cast<char>(Value >> 16),
                         static_cast<char>(Value >> 8), static_cast<char>(Value)};
  Out.append(bytes, 4);
}

// Length, type, data and the CRC of type and data.
void AppendChunk(std::string& Out, std::string_view Type, std::string_view Data) {
  AppendBigEndian(Out, static_cast<uint32_t>(Data.size()));
  const size_t typeAt = Out.size();
  Out.append(Type);
  Out.append(Data);
  AppendBigEndian(Out, libdeflate_crc32(0, Out.data() + typeAt, Type.size() + Data.size()));
}

std::string BigEndianFields(std::initializer_list<uint32_t> Values) {
  std::string fields;
  for (const uint32_t value : Values)
    AppendBigEndian(fields, value);
  return fields;
}

// The zlib stream of the filtered rows: its header (deflate with a 32 KiB
// window, no dictionary), the compressed rows and their Adler-32, high byte
// first.
std::string CompressedRows(const TBgrImage& Image) {
  std::string stream("\x78\x5e", 2);
  TDeflateWriter writer(stream);
  const uint32_t adler = DeflateUpRows(Image, writer);
  writer.Finish();
  AppendBigEndian(stream, adler);
  return stream;
}

}  // namespace

std::string EncodePng(const TBgrImage& Image) {
  if (Image.Width <= 0 || Image.Height <= 0)
    throw TImageEncoding("PNG: a picture without pixels has no PNG file");
  const std::string stream = CompressedRows(Image);
  std::string png;
  png.reserve(8 + 25 + 21 + stream.size() + 12 * (stream.size() / kMostChunkBytes + 1) + 12);
  png.append("\x89PNG\r\n\x1a\n", 8);
  // 8 bits a sample, RGB, deflate, the adaptive filters, no interlace.
  std::string header =
      BigEndianFields({static_cast<uint32_t>(Image.Width), static_cast<uint32_t>(Image.Height)});
  header.append("\x08\x02\x00\x00\x00", 5);
  AppendChunk(png, "IHDR", header);
  std::string resolution = BigEndianFields({kPixelsPerMetre, kPixelsPerMetre});
  resolution.push_back('\x01');  // the unit is the metre
  AppendChunk(png, "pHYs", resolution);
  for (size_t at = 0; at < stream.size(); at += kMostChunkBytes)
    AppendChunk(png, "IDAT", std::string_view(stream).substr(at, kMostChunkBytes));
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace veltrane
