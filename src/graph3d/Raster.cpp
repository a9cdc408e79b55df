// The raster image: Height rows of Width pixels, each pixel the bytes blue,
// green, red. The rows are contiguous so that a window can show the buffer
// as it stands.
#include <cstddef>

#include "graph3d/Draw3D.h"

namespace veltrane {

void TDraw3D::SetImageSize(int32_t Width, int32_t Height) {
  width_ = Width;
  height_ = Height;
  pixels_.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 3, 0);
}

void TDraw3D::ClearImage(uint8_t Red, uint8_t Green, uint8_t Blue) {
  for (int32_t row = 0; row < height_; ++row) {
    uint8_t* pixel = ScanLine(row);
    for (int32_t column = 0; column < width_; ++column, pixel += 3) {
      pixel[0] = Blue;
      pixel[1] = Green;
      pixel[2] = Red;
    }
  }
}

}  // namespace veltrane
