#include "output/FacetPolygons.h"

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
  int32_t left = 0, right = 0;
  for (int32_t k = 0; k < 4; ++k) {
    const int64_t t = Turn(P[k], P[(k + 1) % 4], P[(k + 2) % 4]);
    left += t > 0;
    right += t < 0;
  }
  return left == 4 || right == 4;
}

void AddPolygon(TVectorPicture& Picture, TFacetColour Colour,
                std::initializer_list<TPixelPoint> Corners) {
  TVectorPolygon polygon;
  polygon.Colour = {Colour.R, Colour.G, Colour.B};
  polygon.Corners = static_cast<int32_t>(Corners.size());
  int32_t k = 0;
  for (const TPixelPoint& corner : Corners) {
    polygon.X[k] = corner.x;
    polygon.Y[k] = corner.y;
    ++k;
  }
  Picture.Polygons.push_back(polygon);
}

// DrawFacet's steps in its order: the colour, corners 0, 1 and 2, the first
// triangle, corner 3, the second triangle.
void AddFacet(TVectorPicture& Picture, const TDraw3D& Draw3D, const TFacetShader& Shader,
              const TFacet& F, const TFacetColours& Colours = {}) {
  const TFacetColour colour = Shader.Shade(F, Colours);
  TPixelPoint p[4];
  for (int32_t k = 0; k < 3; ++k)
    p[k] = CornerPixel(Draw3D, F.Corner[k]);
  const bool first = IsDrawable(Draw3D, p[0], p[1], p[2]);
  try {
    p[3] = CornerPixel(Draw3D, F.Corner[3]);
  } catch (const EFloatError&) {
    if (first) AddPolygon(Picture, colour, {p[0], p[1], p[2]});
    throw;
  }
  const bool second = IsDrawable(Draw3D, p[2], p[3], p[0]);
  if (first && second && IsConvex(p)) {
    AddPolygon(Picture, colour, {p[0], p[1], p[2], p[3]});
    return;
  }
  if (first) AddPolygon(Picture, colour, {p[0], p[1], p[2]});
  if (second) AddPolygon(Picture, colour, {p[2], p[3], p[0]});
}

TVectorPicture Background(const TDraw3D& Draw3D) {
  TVectorPicture picture;
  picture.Width = Draw3D.Width();
  picture.Height = Draw3D.Height();
  picture.Background = {kBackground.R, kBackground.G, kBackground.B};
  return picture;
}

}  // namespace

TVectorPicture FacetPolygons(const TDraw3D& Draw3D, const TFacetStore& Facets,
                             const TRenderStats& Stats) {
  TVectorPicture picture = Background(Draw3D);
  if (!Stats.Drawing) return picture;
  const TFacetShader shader(Draw3D);
  try {
    for (int32_t k = Stats.Facets - 1; k >= 0; --k)
      AddFacet(picture, Draw3D, shader, Facets[k]);
  } catch (const EFloatError&) {
    // The drawing stopped at this facet, at this step.
  }
  return picture;
}

TVectorPicture FacetPolygons(const TDraw3D& Draw3D, const TSceneStore& Scene,
                             const TRenderStats& Stats) {
  TVectorPicture picture = Background(Draw3D);
  if (!Stats.Drawing) return picture;
  const TFacetShader shader(Draw3D);
  try {
    for (int32_t k = Scene.Count - 1; k >= 0; --k)
      AddFacet(picture, Draw3D, shader, Scene.Facets[static_cast<size_t>(k)], Scene.ColoursOf(k));
  } catch (const EFloatError&) {
    // The drawing stopped at this facet, at this step.
  }
  return picture;
}

}  // namespace veltrane
