#include "graph3d/DepthPlane.h"

#include <cmath>

namespace veltrane {

namespace {

// A corner as the plane sees it: the column and row it maps to, unrounded,
// and its nearness.
struct TSightPoint {
  double X, Y, Nearness;
};

TSightPoint SightPoint(const TDraw3D& Draw3D, const TPoint3D& P) {
  TPoint3D ray;
  VectorDiff(Draw3D.Eye, P, ray);
  TPoint3D moved;
  Draw3D.PerspectivePoint(P, moved);
  TPoint2D q;
  Draw3D.ProjectPoint(moved, q);
  return {Draw3D.WorldToColumn(q.x), Draw3D.WorldToRow(q.y), Draw3D.PerspectiveFactor(ray)};
}

// Beyond this change per pixel the plane is taken as flat: its picture is a
// sliver with no area worth the name, and the products with a column or row
// (below 2^16) stay far within the double range.
constexpr double kSteepest = 1e250;

}  // namespace

TDepthPlane::TDepthPlane(const TDraw3D& Draw3D, const TPoint3D& P1, const TPoint3D& P2,
                         const TPoint3D& P3) {
  const TSightPoint a = SightPoint(Draw3D, P1);
  const TSightPoint b = SightPoint(Draw3D, P2);
  const TSightPoint c = SightPoint(Draw3D, P3);
  farthest_ = std::min({a.Nearness, b.Nearness, c.Nearness});
  nearest_ = std::max({a.Nearness, b.Nearness, c.Nearness});
  Flat(nearest_);
  // The plane through the three corners, by Cramer's rule.
  const double dx1 = b.X - a.X, dy1 = b.Y - a.Y, dn1 = b.Nearness - a.Nearness;
  const double dx2 = c.X - a.X, dy2 = c.Y - a.Y, dn2 = c.Nearness - a.Nearness;
  const double area = dx1 * dy2 - dx2 * dy1;
  if (area == 0 || !std::isfinite(area)) return;
  const double alongColumn = (dn1 * dy2 - dn2 * dy1) / area;
  const double alongRow = (dx1 * dn2 - dx2 * dn1) / area;
  if (!(std::fabs(alongColumn) <= kSteepest && std::fabs(alongRow) <= kSteepest)) return;
  const double constant = a.Nearness - alongColumn * a.X - alongRow * a.Y;
  if (!std::isfinite(constant)) return;
  constant_ = constant;
  along_column_ = alongColumn;
  along_row_ = alongRow;
}

}  // namespace veltrane
