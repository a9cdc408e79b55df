#include "reference/DrawFacet.h"

#include "engine/Shading.h"
#include "graph3d/Vectors.h"

namespace veltrane {

TFacetColour ShadeFacet(const TDraw3D& Draw3D, const TFacet& F) {
  return ShadeFacet(Draw3D, F, TFacetColours{});
}

TFacetColour ShadeFacet(const TDraw3D& Draw3D, const TFacet& F, const TFacetColours& Colours) {
  const TFacetVectors v = FacetVectors(F, Draw3D.Eye);
  // The normal points toward the side that the eye sees: front; edge-on and
  // degenerate facets (a zero normal gives a cosine of 0) count as back.
  const bool front = CosAngle(v.ToEye, v.Normal) > 0;
  return LitColour(front, CosAngle(Draw3D.LightDir, v.Normal), Colours);
}

void DrawFacet(TDraw3D& Draw3D, const TFacet& F) {
  const TFacetColour colour = ShadeFacet(Draw3D, F);
  Draw3D.ColorR = colour.R;
  Draw3D.ColorG = colour.G;
  Draw3D.ColorB = colour.B;
  Draw3D.DrawTriangle3D(F.Corner[0], F.Corner[1], F.Corner[2], Draw3D.ColorR, Draw3D.ColorG,
                        Draw3D.ColorB);
  Draw3D.DrawTriangle3D(F.Corner[2], F.Corner[3], F.Corner[0], Draw3D.ColorR, Draw3D.ColorG,
                        Draw3D.ColorB);
}

}  // namespace veltrane
