// The facet store and the depth sort.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "graph3d/Points.h"

namespace veltrane {

struct TFacet {
  TPoint3D Corner[4];
  double Depth = 0;  // squared distance from the eye to Corner[0]
};

inline constexpr int32_t kFacetCapacity = 50001;  // indices 0 to 50,000

using TFacetStore = std::array<TFacet, kFacetCapacity>;

// The store, all zero at start. Its 5 MB come from the allocator already
// zero (fresh pages of the system), so that a process pays only for the
// pages that its renderings fill.
struct TFacetStoreRelease {
  void operator()(TFacetStore* Store) const;
};
using TFacetStorePtr = std::unique_ptr<TFacetStore, TFacetStoreRelease>;
TFacetStorePtr MakeFacetStore();

// Sorts Facets[L..R] by ascending Depth with the exact quicksort whose order
// of equal depths decides which facet is painted last.
void SortFacets(TFacetStore& Facets, int32_t L, int32_t R);

}  // namespace veltrane
