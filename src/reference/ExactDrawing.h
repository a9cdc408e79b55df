// The drawing of facets with exact occlusion in its plain form: the
// definition that the engine's exact painter is held to. Each triangle's
// pixels are those that FillTriangle paints, found by filling it on a
// picture of its own; each of them takes the triangle's colour when the
// depth test lets it (graph3d/Nearness.h). Without the depth test it is the
// drawing of a scene's facets in the painter's order: each triangle takes
// FillTriangle's pixels as on a picture without markers, whatever colours
// the surfaces have.
#pragma once

#include <vector>

#include "engine/Facets.h"
#include "engine/Shading.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Nearness.h"
#include "graph3d/Points.h"

namespace veltrane {

class TExactCanvas {
 public:
  // For pictures of Draw3D's size.
  explicit TExactCanvas(const TDraw3D& Draw3D, bool TestDepth = true);

  // A pass starts: nothing has reached any pixel.
  void StartPass();
  // DrawFacet with the depth test: the colour, written into ColorR/G/B, and
  // the triangles (0, 1, 2) and (2, 3, 0), each projected whole before it is
  // drawn, so that a fault leaves what DrawFacet leaves.
  void DrawFacet(TDraw3D& Draw3D, const TFacet& F, const TFacetColours& Colours = {});

 private:
  void DrawTriangle(TDraw3D& Draw3D, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3);

  TDraw3D covered_;                 // background but where a triangle is being filled
  std::vector<TNearness> nearest_;  // by pixel, row by row
  bool test_depth_;
};

}  // namespace veltrane
