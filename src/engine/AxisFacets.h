// The thin strip along the z axis that the whole-surface rendering adds.
#pragma once

#include <cstdint>
#include <span>

#include "engine/Facets.h"
#include "graph3d/Points.h"

namespace veltrane {

inline constexpr int32_t kAxisFacetCount = 21;

// Fills Facets[0..20]: a strip 0.1 wide in the plane x = 0.05 from z = -7 to
// z = 3.5, each facet ordered by the eye distance of its corner 0.
void FillAxisFacets(std::span<TFacet> Facets, const TPoint3D& Eye);

}  // namespace veltrane
