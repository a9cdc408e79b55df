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
  for (const TPoint3D& P : A.Corner)
    for (const TPoint3D& Q : B.Corner)
      if (P == Q) return true;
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
      const TFacet& F = (*Plotter.Facets)[k];
      const TFacetColour Colour = ShadeFacet(draw3d_, F);
      const bool Axis = F.Corner[0].x == 0.05 && F.Corner[1].x == 0.05 && F.Corner[2].x == 0.05 &&
                        F.Corner[3].x == 0.05;
      Add({{F.Corner[0], F.Corner[1], F.Corner[2]}, Colour, Axis});
      Add({{F.Corner[2], F.Corner[3], F.Corner[0]}, Colour, Axis});
    }
  }

  const std::vector<TCastTriangle>& Triangles() const { return triangles_; }
  const std::vector<TCover>& Covers(int32_t X, int32_t Y) const {
    return covers_[static_cast<size_t>(Y) * draw3d_.Width() + X];
  }
  // The triangle each way shows at a pixel, or -1 where none is painted.
  int32_t Painter(int32_t X, int32_t Y) const {
    const auto& C = Covers(X, Y);
    return C.empty() ? -1 : C.back().Triangle;
  }
  int32_t Exact(int32_t X, int32_t Y) const {
    const auto& C = Covers(X, Y);
    long double Nearest = -1e4000L;
    for (const TCover& Cover : C)
      Nearest = std::max(Nearest, Cover.Nearness);
    int32_t Shown = -1;
    for (const TCover& Cover : C)
      if (Cover.Nearness >= Nearest - kNearTie * std::fabs(Nearest)) Shown = Cover.Triangle;
    return Shown;
  }

 private:
  void Add(const TCastTriangle& T) {
    const TPixelPoint A = CornerPixel(draw3d_, T.Corner[0]);
    const TPixelPoint B = CornerPixel(draw3d_, T.Corner[1]);
    const TPixelPoint C = CornerPixel(draw3d_, T.Corner[2]);
    if (!IsDrawable(draw3d_, A, B, C)) return;
    const int32_t Index = static_cast<int32_t>(triangles_.size());
    triangles_.push_back(T);
    rows_.Trace(A, B, C);
    for (int32_t Y = rows_.Top(); Y <= rows_.Bottom(); ++Y)
      for (int32_t X = rows_.Left(Y); X <= rows_.Right(Y); ++X)
        covers_[static_cast<size_t>(Y) * draw3d_.Width() + X].push_back(Sight(Index, T, X, Y));
  }

  // The perspective factor of the point where the pixel's line of sight
  // meets the triangle's plane, held within its corners' as the rendering
  // holds it beyond the triangle; a plane that the line of sight runs along
  // takes its nearest corner's.
  TCover Sight(int32_t Index, const TCastTriangle& T, int32_t X, int32_t Y) const {
    const TDraw3D& D = draw3d_;
    long double Lowest = 1e4000L, Highest = -1e4000L;
    for (const TPoint3D& P : T.Corner) {
      const long double Factor = D.PerspectiveFactor({P.x - D.Eye.x, P.y - D.Eye.y, P.z - D.Eye.z});
      Lowest = std::min(Lowest, Factor);
      Highest = std::max(Highest, Factor);
    }
    // The point Q of the picture plane that maps to the pixel:
    // ProjectPoint(Q) = q and ViewDir . Q = 0, by Cramer's rule.
    const long double qx = (X - static_cast<long double>(D.OffsetX)) / D.ScaleX;
    const long double qy = (static_cast<long double>(D.OffsetY) - Y) / D.ScaleY;
    const long double M[3][3] = {{D.ProjMatrix[0][0], D.ProjMatrix[1][0], D.ProjMatrix[2][0]},
                                 {D.ProjMatrix[0][1], D.ProjMatrix[1][1], D.ProjMatrix[2][1]},
                                 {D.ViewDir.x, D.ViewDir.y, D.ViewDir.z}};
    const long double Right[3] = {qx, qy, 0};
    const long double Det = Determinant(M);
    long double Q[3];
    for (int Column = 0; Column < 3; ++Column) {
      long double Replaced[3][3];
      for (int Row = 0; Row < 3; ++Row)
        for (int K = 0; K < 3; ++K)
          Replaced[Row][K] = K == Column ? Right[Row] : M[Row][K];
      Q[Column] = Determinant(Replaced) / Det;
    }
    const long double E[3] = {D.Eye.x, D.Eye.y, D.Eye.z};
    const TPoint3D& P0 = T.Corner[0];
    const long double U[3] = {T.Corner[1].x - P0.x, T.Corner[1].y - P0.y, T.Corner[1].z - P0.z};
    const long double V[3] = {T.Corner[2].x - P0.x, T.Corner[2].y - P0.y, T.Corner[2].z - P0.z};
    const long double N[3] = {U[1] * V[2] - U[2] * V[1], U[2] * V[0] - U[0] * V[2],
                              U[0] * V[1] - U[1] * V[0]};
    const long double Along = N[0] * (Q[0] - E[0]) + N[1] * (Q[1] - E[1]) + N[2] * (Q[2] - E[2]);
    const long double ToPlane = N[0] * (P0.x - E[0]) + N[1] * (P0.y - E[1]) + N[2] * (P0.z - E[2]);
    if (Along == 0 || ToPlane == 0) return {Index, Highest, false};
    // The line of sight reaches the plane at E + s (Q - E); Q itself has
    // the factor 1, so the point's factor is 1 / s.
    const long double Reach = ToPlane / Along;
    long double Met[3];
    for (int K = 0; K < 3; ++K)
      Met[K] = E[K] + Reach * (Q[K] - E[K]);
    return {Index, std::clamp(Along / ToPlane, Lowest, Highest), Within(T, N, Met)};
  }

  // Whether the point Met of the triangle's plane lies within the triangle:
  // on the inner side of each edge, as seen along the normal N.
  static bool Within(const TCastTriangle& T, const long double (&N)[3],
                     const long double (&Met)[3]) {
    for (int K = 0; K < 3; ++K) {
      const TPoint3D& A = T.Corner[K];
      const TPoint3D& B = T.Corner[(K + 1) % 3];
      const long double Edge[3] = {B.x - A.x, B.y - A.y, B.z - A.z};
      const long double To[3] = {Met[0] - A.x, Met[1] - A.y, Met[2] - A.z};
      const long double Side = N[0] * (Edge[1] * To[2] - Edge[2] * To[1]) +
                               N[1] * (Edge[2] * To[0] - Edge[0] * To[2]) +
                               N[2] * (Edge[0] * To[1] - Edge[1] * To[0]);
      if (Side < 0) return false;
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
