// The raster image: Height rows of Width pixels, each pixel the bytes blue,
// green, red. The rows are contiguous so that a window can show the buffer
// as it stands.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "graph3d/Draw3D.h"

namespace veltrane {

// The pixels are allocated before the size changes: when they cannot be
// had, the image stays as it was. New pixels come zero from their allocator,
// so only a picture that keeps its size is cleared here.
void TDraw3D::SetImageSize(int32_t Width, int32_t Height) {
  const size_t bytes = static_cast<size_t>(Width) * static_cast<size_t>(Height) * 3;
  if (bytes == pixels_.size()) {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  } else {
    decltype(pixels_) fresh(bytes);
    pixels_.swap(fresh);
  }
  width_ = Width;
  height_ = Height;
}

void TDraw3D::ClearImage(uint8_t Red, uint8_t Green, uint8_t Blue) {
  ClearRows(0, height_, Red, Green, Blue);
}

// The rows follow each other without gaps, so rows First..Last - 1 are one
// run of pixels: one block of 64 pixels (a multiple of the widest stores) is
// built and copied over it, and the few pixels left at the end are written
// one by one.
void TDraw3D::ClearRows(int32_t First, int32_t Last, uint8_t Red, uint8_t Green, uint8_t Blue) {
  constexpr size_t kBlockPixels = 64;
  uint8_t block[kBlockPixels * 3];
  for (size_t i = 0; i < kBlockPixels; ++i) {
    block[3 * i] = Blue;
    block[3 * i + 1] = Green;
    block[3 * i + 2] = Red;
  }
  uint8_t* pixel = ScanLine(First);
  uint8_t* const end = ScanLine(Last);
  for (; end - pixel >= static_cast<ptrdiff_t>(sizeof block); pixel += sizeof block)
    std::memcpy(pixel, block, sizeof block);
  for (; pixel < end; pixel += 3) {
    pixel[0] = Blue;
    pixel[1] = Green;
    pixel[2] = Red;
  }
}

}  // namespace veltrane
