// The flat colour of a facet as ShadeFacet gives it, with less arithmetic.
//
// ShadeFacet finds the normal's length twice and the light's length for
// every facet, and divides out both cosines although only the sign of the
// first one matters. The shader finds the normal's length once, the light's
// once per rendering (the light does not change within one), and decides
// the sign of the first cosine from the dot product alone whenever the
// quotient cannot come near the double range's bottom, where rounding it to
// a double could give 0. The colour, and whether a fault is raised and
// which, stay exactly those of ShadeFacet.
#pragma once

#include <optional>

#include "engine/Facets.h"
#include "engine/Shading.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

class TFacetShader {
 public:
  // Draw3D's eye and light must stay as they are while the shader is used.
  explicit TFacetShader(const TDraw3D& Draw3D);

  TFacetColour Shade(const TFacet& F) const { return Shade(F, TFacetColours{}); }
  // With a surface's own colours.
  TFacetColour Shade(const TFacet& F, const TFacetColours& Colours) const;

 private:
  const TDraw3D& draw3d_;
  std::optional<double> light_length_;  // none when finding it faults
};

// Draw3D's colour fields as drawing a facet of Colour leaves them: every
// painter ends a pass with the fields of the last facet shaded, as the
// plain loop does.
inline void SetDrawingColour(TDraw3D& Draw3D, TFacetColour Colour) {
  Draw3D.ColorR = Colour.R;
  Draw3D.ColorG = Colour.G;
  Draw3D.ColorB = Colour.B;
}

}  // namespace veltrane
