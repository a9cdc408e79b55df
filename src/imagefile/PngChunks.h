// A PNG file's container: its signature, chunks (length, type, data, CRC)
// and the head that every picture of ours starts with. The still and the
// animated PNG writers both build on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace veltrane {

// A chunk's length is a 31-bit number: longer data goes in several chunks.
inline constexpr size_t kMostChunkBytes = 0x7fffffff;

// Value's four bytes, high byte first, as PNG writes every number.
void AppendBigEndian(std::string& Out, uint32_t Value);
std::string BigEndianFields(std::initializer_list<uint32_t> Values);

// Length, type, data and the CRC of type and data.
void AppendChunk(std::string& Out, std::string_view Type, std::string_view Data);

// The signature, IHDR (8 bits a sample, RGB, deflate, the adaptive filters,
// no interlace) and pHYs (kPixelsPerMetre) of a picture Width x Height.
void AppendPngHead(std::string& Out, int32_t Width, int32_t Height);

}  // namespace veltrane
