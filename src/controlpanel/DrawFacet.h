// Flat shading of one facet and its two triangles.
#pragma once

#include <cstdint>

#include "controlpanel/Facets.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

struct TFacetColour {
  uint8_t R, G, B;
};

// The vectors of the shading: the normal (corner 1 to 2) x (corner 1 to 0),
// and the vector from corner 1 to the eye. A fault (an overflow) is raised
// as the steps meet it.
struct TFacetVectors {
  TPoint3D Normal, ToEye;
};
TFacetVectors FacetVectors(const TFacet& F, const TPoint3D& Eye);

// The facet's flat colour: the front or back colour scaled by the light, or
// black. It reads Eye and LightDir; a fault of the vector arithmetic (an
// overflow) is raised before anything is written.
TFacetColour ShadeFacet(const TDraw3D& Draw3D, const TFacet& F);

// The last step of the shading: the front or back colour scaled by the
// cosine of the light against the normal, or black when the light does not
// fall on the side that the eye sees.
TFacetColour LitColour(bool Front, double LightCosine);

// Picks the front or back colour, scales it by the light (or black), writes
// ColorR/G/B of Draw3D and draws the triangles (0,1,2) and (2,3,0).
void DrawFacet(TDraw3D& Draw3D, const TFacet& F);

}  // namespace veltrane
