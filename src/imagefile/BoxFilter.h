// Anti-aliasing by averaging: a picture rendered N times larger reduced to
// its size, each N x N block of pixels becoming one.
#pragma once

#include <cstdint>
#include <vector>

#include "common/PictureBufferAllocator.h"
#include "imagefile/BgrImage.h"

namespace veltrane {

// A picture that owns its pixels, rows packed without padding.
struct TOwnedBgrImage {
  std::vector<uint8_t, TPictureBufferAllocator<uint8_t>> Bits;
  int32_t Width = 0;
  int32_t Height = 0;

  TBgrImage Image() const { return {Bits.data(), Width, Height, 3 * Width}; }
};

// Each channel of pixel (x, y) of the result is the mean of that channel over
// Source's pixels (Factor x + i, Factor y + j), 0 <= i, j < Factor, rounded
// to the nearest whole number, halves up: exact integer arithmetic, so the
// same picture always gives the same bytes. Source's sides are multiples of
// Factor (at least 1); the pixels of a last partial block are left out.
TOwnedBgrImage ReduceByBoxFilter(const TBgrImage& Source, int32_t Factor);

}  // namespace veltrane
