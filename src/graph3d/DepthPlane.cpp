#include "graph3d/DepthPlane.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrane {

// The steps of CornerPixel, keeping the perspective factor and the
// unrounded pixel.
TPixelPoint SightedPixel(const TDraw3D& Draw3D, const TPoint3D& P, TSightPoint& Sight) {
  TPoint3D ray;
  VectorDiff(Draw3D.Eye, P, ray);
  const double factor = Draw3D.PerspectiveFactor(ray);
  TPoint3D moved;
  Draw3D.MoveAlongRay(ray, factor, moved);
  TPoint2D q;
  Draw3D.ProjectPoint(moved, q);
  const TPixelPoint pixel{Draw3D.WorldToPixelX(q.x), Draw3D.WorldToPixelY(q.y)};
  Sight = {Draw3D.WorldToColumn(q.x), Draw3D.WorldToRow(q.y), factor};
  return pixel;
}

// P's pixel does not fault (the caller found it), so neither does this.
TSightPoint SightPoint(const TDraw3D& Draw3D, const TPoint3D& P) {
  TSightPoint sight;
  SightedPixel(Draw3D, P, sight);
  return sight;
}

namespace {

// Beyond this change per pixel the plane is taken as flat: its picture is a
// sliver with no area worth the name. Within it, a change over a row of the
// widest picture stays far within the range of TNearness.
constexpr double kSteepest = 1e30;

double WithinRowStarts(double Nearness) {
  return std::clamp(Nearness, -kWidestRowStart, kWidestRowStart);
}

}  // namespace

TDepthPlane::TDepthPlane(const TSightPoint& A, const TSightPoint& B, const TSightPoint& C,
                         TPixelPoint Anchor)
    : anchor_x_(Anchor.x), anchor_y_(Anchor.y) {
  const double farthest = WithinRowStarts(std::min({A.Nearness, B.Nearness, C.Nearness}));
  const double nearest = WithinRowStarts(std::max({A.Nearness, B.Nearness, C.Nearness}));
  farthest_ = static_cast<TNearness>(farthest);
  nearest_ = static_cast<TNearness>(nearest);
  at_anchor_ = nearest;  // flat, unless the plane below is found
  // The plane through the three corners, by Cramer's rule.
  const double dx1 = B.X - A.X, dy1 = B.Y - A.Y, dn1 = B.Nearness - A.Nearness;
  const double dx2 = C.X - A.X, dy2 = C.Y - A.Y, dn2 = C.Nearness - A.Nearness;
  const double area = dx1 * dy2 - dx2 * dy1;
  if (area == 0 || !std::isfinite(area)) return;
  const double alongColumn = (dn1 * dy2 - dn2 * dy1) / area;
  const double alongRow = (dx1 * dn2 - dx2 * dn1) / area;
  if (!(std::fabs(alongColumn) <= kSteepest && std::fabs(alongRow) <= kSteepest)) return;
  const double atAnchor = A.Nearness + alongColumn * (Anchor.x - A.X) + alongRow * (Anchor.y - A.Y);
  if (!std::isfinite(atAnchor)) return;
  at_anchor_ = WithinRowStarts(atAnchor);
  along_row_ = alongRow;
  along_column_ = static_cast<TNearness>(alongColumn);
}

}  // namespace veltrane
