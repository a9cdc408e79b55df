// The depth sort of the store as the renderings define it.
#pragma once

#include <cstdint>

#include "engine/Facets.h"

namespace veltrane {

// Sorts Facets[L..R] by ascending Depth with the exact quicksort whose order
// of equal depths decides which facet is painted last.
void SortFacets(TFacetStore& Facets, int32_t L, int32_t R);

}  // namespace veltrane
