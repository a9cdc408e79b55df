#include "engine/FacetPolygons.h"

#include "common/FloatError.h"
#include "engine/Constants.h"
#include "engine/FacetShader.h"
#include "graph3d/CornerPixel.h"
#include "graph3d/TriangleRows.h"

namespace veltrane {

namespace {

// The z component of (B - A) x (C - B): its sign tells which way the path
// A, B, C turns.
int64_t Turn(TPixelPoint A, TPixelPoint B, TPixelPoint C) {
  return (static_cast<int64_t>(B.x) - A.x) * (static_cast<int64_t>(C.y) - B.y) -
         (static_cast<int64_t>(B.y) - A.y) * (static_cast<int64_t>(C.x) - B.x);
}

// Strictly convex: every corner turns the same way, none goes straight on.
// Then the diagonal 0-2 splits it into the two triangles.
bool IsConvex(const TPixelPoint (&P)[4]) {
  int32_t Left = 0, Right = 0;
  for (int32_t K = 0; K < 4; ++K) {
    const int64_t T = Turn(P[K], P[(K + 1) % 4], P[(K + 2) % 4]);
    Left += T > 0;
    Right += T < 0;
  }
  return Left == 4 || Right == 4;
}

void AddPolygon(TVectorPicture& Picture, TFacetColour Colour,
                std::initializer_list<TPixelPoint> Corners) {
  TVectorPolygon Polygon;
  Polygon.Colour = {Colour.R, Colour.G, Colour.B};
  Polygon.Corners = static_cast<int32_t>(Corners.size());
  int32_t K = 0;
  for (const TPixelPoint& Corner : Corners) {
    Polygon.X[K] = Corner.x;
    Polygon.Y[K] = Corner.y;
    ++K;
  }
  Picture.Polygons.push_back(Polygon);
}

// DrawFacet's steps in its order: the colour, corners 0, 1 and 2, the first
// triangle, corner 3, the second triangle.
void AddFacet(TVectorPicture& Picture, const TDraw3D& Draw3D, const TFacetShader& Shader,
              const TFacet& F) {
  const TFacetColour Colour = Shader.Shade(F);
  TPixelPoint P[4];
  for (int32_t K = 0; K < 3; ++K)
    P[K] = CornerPixel(Draw3D, F.Corner[K]);
  const bool First = IsDrawable(Draw3D, P[0], P[1], P[2]);
  try {
    P[3] = CornerPixel(Draw3D, F.Corner[3]);
  } catch (const EFloatError&) {
    if (First) AddPolygon(Picture, Colour, {P[0], P[1], P[2]});
    throw;
  }
  const bool Second = IsDrawable(Draw3D, P[2], P[3], P[0]);
  if (First && Second && IsConvex(P)) {
    AddPolygon(Picture, Colour, {P[0], P[1], P[2], P[3]});
    return;
  }
  if (First) AddPolygon(Picture, Colour, {P[0], P[1], P[2]});
  if (Second) AddPolygon(Picture, Colour, {P[2], P[3], P[0]});
}

}  // namespace

TVectorPicture FacetPolygons(const TDraw3D& Draw3D, const TFacetStore& Facets,
                             const TRenderStats& Stats) {
  TVectorPicture Picture;
  Picture.Width = Draw3D.Width();
  Picture.Height = Draw3D.Height();
  Picture.Background = {kBackground.R, kBackground.G, kBackground.B};
  if (!Stats.Drawing) return Picture;
  const TFacetShader Shader(Draw3D);
  try {
    for (int32_t K = Stats.Facets - 1; K >= 0; --K)
      AddFacet(Picture, Draw3D, Shader, Facets[K]);
  } catch (const EFloatError&) {
    // The drawing stopped at this facet, at this step.
  }
  return Picture;
}

}  // namespace veltrane
