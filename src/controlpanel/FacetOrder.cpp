#include "controlpanel/FacetOrder.h"

#include <algorithm>
#include <utility>

namespace veltrane {

// Step for step the procedure of SortFacets: the middle pivot copied before
// any exchange, strict scans that stop at depths equal to the pivot, an
// exchange also when i = j, the left part before the right one (the explicit
// stack takes the parts in the order the recursion would).
void TFacetOrder::Sort(int32_t L, int32_t R) {
  if (scratch_.size() < keys_.size()) scratch_.resize(keys_.size());
  if (L >= R) return;
  TKey* const Keys = keys_.data();
  pending_.clear();
  pending_.push_back({L, R});
  while (!pending_.empty()) {
    const TRange Part = pending_.back();
    pending_.pop_back();
    int32_t i = Part.L;
    int32_t j = Part.R;
    const double Pivot = Keys[(Part.L + Part.R) / 2].Depth;
    do {
      while (Keys[i].Depth < Pivot)
        ++i;
      while (Keys[j].Depth > Pivot)
        --j;
      if (i <= j) {
        std::swap(Keys[i], Keys[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (i < Part.R) pending_.push_back({i, Part.R});
    if (Part.L < j) pending_.push_back({Part.L, j});
  }
}

// The records are gathered in their order into the room that the sorts set
// aside, and copied back in one sweep: reads scattered over the store, writes
// in sequence. A sort sets aside room for every key it may move before it
// moves any, and keys appended since the last sort name their own positions,
// so only the positions within the room need the gathering.
void TFacetOrder::ApplyTo(TFacetStore& Facets) noexcept {
  const int32_t Moved = static_cast<int32_t>(std::min(keys_.size(), scratch_.size()));
  for (int32_t Position = 0; Position < Moved; ++Position) {
    scratch_[Position] = Facets[keys_[Position].Facet];
    keys_[Position].Facet = Position;
  }
  std::copy(scratch_.begin(), scratch_.begin() + Moved, Facets.begin());
}

}  // namespace veltrane
