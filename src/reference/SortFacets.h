// The depth sort of the store as the renderings define it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Facets.h"

namespace veltrane {

// Sorts Facets[L..R] by ascending Depth with the exact quicksort whose order
// of equal depths decides which facet is painted last.
void SortFacets(TFacetStore& Facets, int32_t L, int32_t R);

// The quicksort must keep this exact procedure: the middle pivot copied
// before any exchange, strict scans that stop at depths equal to the pivot,
// an exchange also when i = j, the left part sorted before the right one.
// Among equal depths it decides which facet is painted last.
//
// The recursion is kept on an explicit stack, so that an adversarial order of
// depths costs heap memory, not the call stack: pushing the right part below
// the left one takes the parts in the order the recursion would, and every
// exchange happens exactly as it would there.
//
// Records[L..R] are sorted by DepthOf(record), whole records exchanged: the
// facet store's, or a scene's records that carry their surface along.
template <class TRecords, class TDepthOf>
void SortByDepth(TRecords& Records, int32_t L, int32_t R, TDepthOf&& DepthOf) {
  struct TRange {
    int32_t L;
    int32_t R;
  };
  // A single record is left as it is (its exchange with itself changes nothing).
  if (L >= R) return;
  std::vector<TRange> pending;
  pending.reserve(64);
  pending.push_back({L, R});
  while (!pending.empty()) {
    const TRange part = pending.back();
    pending.pop_back();
    int32_t i = part.L;
    int32_t j = part.R;
    const double pivot = DepthOf(Records[(part.L + part.R) / 2]);
    do {
      while (DepthOf(Records[i]) < pivot)
        ++i;
      while (DepthOf(Records[j]) > pivot)
        --j;
      if (i <= j) {
        std::swap(Records[i], Records[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (i < part.R) pending.push_back({i, part.R});
    if (part.L < j) pending.push_back({part.L, j});
  }
}

}  // namespace veltrane
