// The raster image: Height rows of Width pixels, each pixel the bytes blue,
// green, red. The rows are contiguous so that a window can show the buffer
// as it stands.
#include <cstddef>
#include <cstring>

#include "graph3d/Draw3D.h"

namespace veltrane {

// The pixels are allocated before the size changes: when they cannot be
// had, the image stays as it was.
void TDraw3D::SetImageSize(int32_t Width, int32_t Height) {
  pixels_.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 3, 0);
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
  uint8_t Block[kBlockPixels * 3];
  for (size_t i = 0; i < kBlockPixels; ++i) {
    Block[3 * i] = Blue;
    Block[3 * i + 1] = Green;
    Block[3 * i + 2] = Red;
  }
  uint8_t* Pixel = ScanLine(First);
  uint8_t* const End = ScanLine(Last);
  for (; End - Pixel >= static_cast<ptrdiff_t>(sizeof Block); Pixel += sizeof Block)
    std::memcpy(Pixel, Block, sizeof Block);
  for (; Pixel < End; Pixel += 3) {
    Pixel[0] = Blue;
    Pixel[1] = Green;
    Pixel[2] = Red;
  }
}

}  // namespace veltrane
