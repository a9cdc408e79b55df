#include "engine/AxisFacets.h"

#include "engine/FillFacet.h"

namespace veltrane {

// Corners 2 and 3 lie above corners 0 and 1, not around the rectangle as in a
// grid facet: both triangles of the shading contain the edge from corner 0 to
// corner 2, and a quarter of each rectangle stays unpainted. That look is the
// strip's own.
void FillAxisFacets(std::span<TFacet> Facets, const TPoint3D& Eye) {
  for (int32_t i = 0; i < kAxisFacetCount; ++i) {
    const double bottom = 0.5 * i - 7;  // exact
    const double top = 0.5 * (i + 1) - 7;
    TFacet& f = Facets[i];
    f.Corner[0] = {0.05, -0.05, bottom};
    f.Corner[1] = {0.05, 0.05, bottom};
    f.Corner[2] = {0.05, -0.05, top};
    f.Corner[3] = {0.05, 0.05, top};
    f.Depth = FacetDepth(Eye, f.Corner[0]);
  }
}

}  // namespace veltrane
