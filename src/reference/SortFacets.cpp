/*
 * Sorts part of the facet store through SortByDepth, keyed on each facet's Depth.
 */
#include "reference/SortFacets.h"

namespace veltrane {

void SortFacets(TFacetStore& Facets, int32_t L, int32_t R) {
  SortByDepth(Facets, L, R, [](const TFacet& F) { return F.Depth; });
}

}  // namespace veltrane
