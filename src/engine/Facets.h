// The facet store.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Constants.h"
#include "graph3d/Points.h"

namespace veltrane {

struct TFacet {
  TPoint3D Corner[4];
  double Depth = 0;  // squared distance from the eye to Corner[0]
};

using TFacetStore = std::array<TFacet, kFacetCapacity>;

// The store, all zero at start. Its 5 MB come from the allocator already
// zero (fresh pages of the system), so that a process pays only for the
// pages that its renderings fill.
struct TFacetStoreRelease {
  void operator()(TFacetStore* Store) const;
};
using TFacetStorePtr = std::unique_ptr<TFacetStore, TFacetStoreRelease>;
TFacetStorePtr MakeFacetStore();

}  // namespace veltrane
