// A picture's rows as a PNG file's image data holds them before compression:
// each row its filter byte and its red, green and blue bytes, filtered Up
// (each byte less the one above it). The copies in them are found by what a
// rendering's picture repeats.
#pragma once

#include <cstdint>
#include <string>

#include "imagefile/BgrImage.h"
#include "imagefile/DeflateWriter.h"

namespace veltrane {

// Hands the filtered rows to Writer as literals and copies, and returns the
// Adler-32 checksum of the filtered rows, which the zlib stream ends with.
uint32_t DeflateUpRows(const TBgrImage& Image, TDeflateWriter& Writer);

// The zlib stream of the filtered rows, as a PNG file's image data holds it:
// its header (deflate with a 32 KiB window, no dictionary), the compressed
// rows and their Adler-32, high byte first.
std::string ZlibUpRows(const TBgrImage& Image);

}  // namespace veltrane
