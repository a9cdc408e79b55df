// The shading of a facet: the vectors it takes and the colour they give.
#pragma once

#include "engine/Constants.h"
#include "engine/Facets.h"
#include "graph3d/Points.h"

namespace veltrane {

// The vectors of the shading: the normal (corner 1 to 2) x (corner 1 to 0),
// and the vector from corner 1 to the eye. A fault (an overflow) is raised
// as the steps meet it.
struct TFacetVectors {
  TPoint3D Normal, ToEye;
};
TFacetVectors FacetVectors(const TFacet& F, const TPoint3D& Eye);

// The last step of the shading: the front or back colour scaled by the
// cosine of the light against the normal, or black when the light does not
// fall on the side that the eye sees.
TFacetColour LitColour(bool Front, double LightCosine);
// The same with a surface's own colours for the two sides.
struct TFacetColours {
  TFacetColour Front = kFrontColour;
  TFacetColour Back = kBackColour;
};
TFacetColour LitColour(bool Front, double LightCosine, const TFacetColours& Colours);

}  // namespace veltrane
