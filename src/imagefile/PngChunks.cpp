/*
 * Appends PNG building blocks to a caller's string: big-endian numbers, whole chunks and the
 * opening of a file, which is itself made from the other two.
 */
#include "imagefile/PngChunks.h"

#include <libdeflate.h>

#include "imagefile/BgrImage.h"

namespace veltrane {

void AppendBigEndian(std::string& Out, uint32_t Value) {
  const char bytes[4] = {static_cast<char>(Value >> 24), static_cast<char>(Value >> 16),
                         static_cast<char>(Value >> 8), static_cast<char>(Value)};
  Out.append(bytes, 4);
}

std::string BigEndianFields(std::initializer_list<uint32_t> Values) {
  std::string fields;
  for (const uint32_t value : Values)
    AppendBigEndian(fields, value);
  return fields;
}

void AppendChunk(std::string& Out, std::string_view Type, std::string_view Data) {
  AppendBigEndian(Out, static_cast<uint32_t>(Data.size()));
  // The CRC leaves out the length, so its start is marked here. An offset stays valid when the
  // appends below move the string's buffer; a pointer would not.
  const size_t typeAt = Out.size();
  Out.append(Type);
  Out.append(Data);
  AppendBigEndian(Out, libdeflate_crc32(0, Out.data() + typeAt, Type.size() + Data.size()));
}

void AppendPngHead(std::string& Out, int32_t Width, int32_t Height) {
  Out.append("\x89PNG\r\n\x1a\n", 8);
  std::string header =
      BigEndianFields({static_cast<uint32_t>(Width), static_cast<uint32_t>(Height)});
  // The explicit count keeps the three closing zero bytes, at which a plain C string would end.
  header.append("\x08\x02\x00\x00\x00", 5);
  AppendChunk(Out, "IHDR", header);
  std::string resolution = BigEndianFields({kPixelsPerMetre, kPixelsPerMetre});
  resolution.push_back('\x01');  // the unit is the metre
  AppendChunk(Out, "pHYs", resolution);
}

}  // namespace veltrane
