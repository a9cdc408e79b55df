/*
 * Takes a corner to its pixel in steps that each feed the next; a ProjKind other than Central or
 * Spherical leaves the corner unmoved.
 */
#include "graph3d/CornerPixel.h"

namespace veltrane {

TPixelPoint CornerPixel(const TDraw3D& Draw3D, const TPoint3D& Corner) {
  TPoint3D moved = Corner;
  if (Draw3D.ProjKind == TProjectionKind::Central) {
    Draw3D.PerspectivePoint(Corner, moved);
  } else if (Draw3D.ProjKind == TProjectionKind::Spherical) {
    Draw3D.SphericalPoint(Corner, moved);
  }
  TPoint2D q;
  Draw3D.ProjectPoint(moved, q);
  return {Draw3D.WorldToPixelX(q.x), Draw3D.WorldToPixelY(q.y)};
}

}  // namespace veltrane
