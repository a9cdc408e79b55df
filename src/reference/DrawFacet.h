// Flat shading of one facet and the drawing of its two triangles, in their
// plain form: the definition that the engine's shader and painters are held to.
#pragma once

#include "engine/Facets.h"
#include "engine/Shading.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

// The facet's flat colour: the front or back colour scaled by the light, or
// black. It reads Eye and LightDir; a fault of the vector arithmetic (an
// overflow) is raised before anything is written.
TFacetColour ShadeFacet(const TDraw3D& Draw3D, const TFacet& F);
// The same with a surface's own colours for the two sides.
TFacetColour ShadeFacet(const TDraw3D& Draw3D, const TFacet& F, const TFacetColours& Colours);

// Picks the front or back colour, scales it by the light (or black), writes
// ColorR/G/B of Draw3D and draws the triangles (0,1,2) and (2,3,0).
void DrawFacet(TDraw3D& Draw3D, const TFacet& F);

}  // namespace veltrane
