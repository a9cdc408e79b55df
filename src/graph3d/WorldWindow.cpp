// The world window: the rectangle of the picture plane that fills the image,
// and its mapping to pixel columns and rows.
#include "common/FloatError.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

void TDraw3D::SetWorldWindow(double Left, double Right, double Bottom, double Top) {
  // Equal limits divide by zero; reversed limits mirror the picture.
  ScaleX = StoreDouble(Divide(width_, static_cast<long double>(Right) - Left));
  ScaleY = StoreDouble(Divide(height_, static_cast<long double>(Top) - Bottom));
  OffsetX = StoreDouble(-static_cast<long double>(Left) * ScaleX);
  OffsetY = StoreDouble(static_cast<long double>(Top) * ScaleY);
}

}  // namespace veltrane
