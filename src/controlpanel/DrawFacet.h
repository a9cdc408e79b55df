// Flat shading of one facet and its two triangles.
#pragma once

#include "controlpanel/Facets.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

// Picks the front or back colour, scales it by the light (or black), writes
// ColorR/G/B of Draw3D and draws the triangles (0,1,2) and (2,3,0).
void DrawFacet(TDraw3D& Draw3D, const TFacet& F);

}  // namespace veltrane
