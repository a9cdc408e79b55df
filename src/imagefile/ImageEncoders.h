// Each picture file format's bytes for a whole picture, made in memory.
#pragma once

#include <stdexcept>
#include <string>

#include "imagefile/BgrImage.h"

namespace veltrane {

// Raised when a picture cannot be encoded (a picture without pixels, or one
// too large for one PNG file, say).
class TImageEncoding : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// PNG: 8-bit RGB, the resolution of kPixelsPerMetre, no other chunk, so the
// same picture always gives the same bytes.
std::string EncodePng(const TBgrImage& Image);

// Binary PPM (P6): "P6\nW H\n255\n", then the rows from the top, R, G, B.
std::string EncodePpm(const TBgrImage& Image);

// BMP: 24 bits per pixel with a 40-byte information header, the rows from
// the bottom, each B, G, R and padded with zeros to a multiple of 4 bytes.
std::string EncodeBmp(const TBgrImage& Image);

}  // namespace veltrane
