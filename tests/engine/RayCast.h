// A brute-force ray cast over a rendering's triangles, independent of the
// depth planes of exact occlusion: for each pixel, the line of sight from
// the eye through the point of the picture plane that maps to the pixel
// exactly, met with the plane of every triangle that the fill paints there,
// in world coordinates. It tells which triangle each way of occlusion shows:
// the painter's the last one painted; the exact one the last one within the
// tie of the nearest (graph3d/Nearness.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Facets.h"
#include "engine/Plotter.h"
#include "engine/Shading.h"
#include "graph3d/CornerPixel.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Nearness.h"
#include "graph3d/TriangleRows.h"
#include "reference/DrawFacet.h"

namespace veltrane::testing {

struct TCastTriangle {
  TPoint3D Corner[3];
  TFacetColour Colour;
  bool AxisStrip = false;  // of the strip along the z axis
};

// Two triangles that share a corner: neighbours on the surface.
inline bool AreNeighbours(const TCastTriangle& A, const TCastTriangle& B) {
  for (const TPoint3D& p : A.Corner)
    for (const TPoint3D& q : B.Corner)
      if (p == q) return true;
  return false;
}

class TRayCast {
 public:
  struct TCover {
    int32_t Triangle;
    long double Nearness;
    bool Inside;  // the line of sight meets the triangle itself, not only its plane
  };

  // The triangles of facets Count - 1 down to 0 of the plotter's store as a
  // rendering leaves it (sorted), in the order the drawing paints them.
  TRayCast(const TPlotter& Plotter, int32_t Count) : draw3d_(Plotter.Draw3D) {
    covers_.resize(static_cast<size_t>(draw3d_.Width()) * draw3d_.Height());
    for (int32_t k = Count - 1; k >= 0; --k) {
      const TFacet& f = (*Plotter.Facets)[k];
      const TFacetColour colour = ShadeFacet(draw3d_, f);
      const bool axis = f.Corner[0].x == 0.05 && f.Corner[1].x == 0.05 && f.Corner[2].x == 0.05 &&
                        f.Corner[3].x == 0.05;
      Add({{f.Corner[0], f.Corner[1], f.Corner[2]}, colour, axis});
      Add({{f.Corner[2], f.Corner[3], f.Corner[0]}, colour, axis});
    }
  }

  const std::vector<TCastTriangle>& Triangles() const { return triangles_; }
  const std::vector<TCover>& Covers(int32_t X, int32_t Y) const {
    return covers_[static_cast<size_t>(Y) * draw3d_.Width() + X];
  }
  // The triangle each way shows at a pixel, or -1 where none is painted.
  int32_t Painter(int32_t X, int32_t Y) const {
    const auto& c = Covers(X, Y);
    return c.empty() ? -1 : c.back().Triangle;
  }
  int32_t Exact(int32_t X, int32_t Y) const {
    const auto& c = Covers(X, Y);
    long double nearest = -1e4000L;
    for (const TCover& cover : c)
      nearest = std::max(nearest, cover.Nearness);
    int32_t shown = -1;
    for (const TCover& cover : c)
      if (cover.Nearness >= nearest - kNearTie * std::fabs(nearest)) shown = cover.Triangle;
    return shown;
  }

 private:
  void Add(const TCastTriangle& T) {
    const TPixelPoint a = CornerPixel(draw3d_, T.Corner[0]);
    const TPixelPoint b = CornerPixel(draw3d_, T.Corner[1]);
    const TPixelPoint c = CornerPixel(draw3d_, T.Corner[2]);
    if (!IsDrawable(draw3d_, a, b, c)) return;
    const int32_t index = static_cast<int32_t>(triangles_.size());
    triangles_.push_back(T);
    rows_.Trace(a, b, c);
    for (int32_t y = rows_.Top(); y <= rows_.Bottom(); ++y)
      for (int32_t x = rows_.Left(y); x <= rows_.Right(y); ++x)
        covers_[static_cast<size_t>(y) * draw3d_.Width() + x].push_back(Sight(index, T, x, y));
  }

  // The perspective factor of the point where the pixel's line of sight
  // meets the triangle's plane, held within its corners' as the rendering
  // holds it beyond the triangle; a plane that the line of sight runs along
  // takes its nearest corner's.
  TCover Sight(int32_t Index, const TCastTriangle& T, int32_t X, int32_t Y) const {
    const TDraw3D& d = draw3d_;
    long double lowest = 1e4000L, highest = -1e4000L;
    for (const TPoint3D& p : T.Corner) {
      const long double factor = d.PerspectiveFactor({p.x - d.Eye.x, p.y - d.Eye.y, p.z - d.Eye.z});
      lowest = std::min(lowest, factor);
      highest = std::max(highest, factor);
    }
    // The point Q of the picture plane that maps to the pixel:
    // ProjectPoint(Q) = q and ViewDir . Q = 0, by Cramer's rule.
    const long double qx = (X - static_cast<long double>(d.OffsetX)) / d.ScaleX;
    const long double qy = (static_cast<long double>(d.OffsetY) - Y) / d.ScaleY;
    const long double m[3][3] = {{d.ProjMatrix[0][0], d.ProjMatrix[1][0], d.ProjMatrix[2][0]},
                                 {d.ProjMatrix[0][1], d.ProjMatrix[1][1], d.ProjMatrix[2][1]},
                                 {d.ViewDir.x, d.ViewDir.y, d.ViewDir.z}};
    const long double right[3] = {qx, qy, 0};
    const long double det = Determinant(m);
    long double q[3];
    for (int column = 0; column < 3; ++column) {
      long double replaced[3][3];
      for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k)
          replaced[row][k] = k == column ? right[row] : m[row][k];
      q[column] = Determinant(replaced) / det;
    }
    const long double e[3] = {d.Eye.x, d.Eye.y, d.Eye.z};
    const TPoint3D& p0 = T.Corner[0];
    const long double u[3] = {T.Corner[1].x - p0.x, T.Corner[1].y - p0.y, T.Corner[1].z - p0.z};
    const long double v[3] = {T.Corner[2].x - p0.x, T.Corner[2].y - p0.y, T.Corner[2].z - p0.z};
    const long double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                              u[0] * v[1] - u[1] * v[0]};
    const long double along = n[0] * (q[0] - e[0]) + n[1] * (q[1] - e[1]) + n[2] * (q[2] - e[2]);
    const long double toPlane = n[0] * (p0.x - e[0]) + n[1] * (p0.y - e[1]) + n[2] * (p0.z - e[2]);
    if (along == 0 || toPlane == 0) return {Index, highest, false};
    // The line of sight reaches the plane at E + s (Q - E); Q itself has
    // the factor 1, so the point's factor is 1 / s.
    const long double reach = toPlane / along;
    long double met[3];
    for (int k = 0; k < 3; ++k)
      met[k] = e[k] + reach * (q[k] - e[k]);
    return {Index, std::clamp(along / toPlane, lowest, highest), Within(T, n, met)};
  }

  // Whether the point Met of the triangle's plane lies within the triangle:
  // on the inner side of each edge, as seen along the normal N.
  static bool Within(const TCastTriangle& T, const long double (&N)[3],
                     const long double (&Met)[3]) {
    for (int k = 0; k < 3; ++k) {
      const TPoint3D& a = T.Corner[k];
      const TPoint3D& b = T.Corner[(k + 1) % 3];
      const long double edge[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
      const long double to[3] = {Met[0] - a.x, Met[1] - a.y, Met[2] - a.z};
      const long double side = N[0] * (edge[1] * to[2] - edge[2] * to[1]) +
                               N[1] * (edge[2] * to[0] - edge[0] * to[2]) +
                               N[2] * (edge[0] * to[1] - edge[1] * to[0]);
      if (side < 0) return false;
    }
    return true;
  }

  static long double Determinant(const long double (&M)[3][3]) {
    return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
           M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
           M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
  }

  const TDraw3D& draw3d_;
  std::vector<TCastTriangle> triangles_;
  std::vector<std::vector<TCover>> covers_;  // by pixel, in the order painted
  TTriangleRows rows_;
};

}  // namespace veltrane::testing
