// The world window: the rectangle of the picture plane that fills the image,
// and its mapping to pixel columns and rows.
#include "common/FloatError.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

void TDraw3D::SetWorldWindow(double XMin, double XMax, double YMin, double YMax) {
  // Equal limits divide by zero; reversed limits mirror the picture.
  ScaleX = StoreDouble(Divide(width_, static_cast<long double>(XMax) - XMin));
  ScaleY = StoreDouble(Divide(height_, static_cast<long double>(YMax) - YMin));
  OffsetX = StoreDouble(-static_cast<long double>(XMin) * ScaleX);
  OffsetY = StoreDouble(static_cast<long double>(YMax) * ScaleY);
}

}  // namespace veltrane
