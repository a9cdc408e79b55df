#include "graph3d/CornerPixel.h"

namespace veltrane {

TPixelPoint CornerPixel(const TDraw3D& Draw3D, const TPoint3D& Corner) {
  TPoint3D Moved = Corner;
  if (Draw3D.ProjKind == 2) {
    Draw3D.PerspectivePoint(Corner, Moved);
  } else if (Draw3D.ProjKind == 3) {
    Draw3D.SphericalPoint(Corner, Moved);
  }
  TPoint2D Q;
  Draw3D.ProjectPoint(Moved, Q);
  return {Draw3D.WorldToPixelX(Q.x), Draw3D.WorldToPixelY(Q.y)};
}

}  // namespace veltrane
