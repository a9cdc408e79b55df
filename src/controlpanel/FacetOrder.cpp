#include "controlpanel/FacetOrder.h"

#include <utility>

namespace veltrane {

// Step for step the procedure of SortFacets: the middle pivot copied before
// any exchange, strict scans that stop at depths equal to the pivot, an
// exchange also when i = j, the left part before the right one (the explicit
// stack takes the parts in the order the recursion would).
void TFacetOrder::Sort(int32_t L, int32_t R) {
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

// Follows each cycle of the permutation once, holding one record aside; a
// key is pointed at its own position as its record arrives there.
void TFacetOrder::ApplyTo(TFacetStore& Facets) noexcept {
  const int32_t Count = this->Count();
  for (int32_t Start = 0; Start < Count; ++Start) {
    if (keys_[Start].Facet == Start) continue;
    const TFacet Held = Facets[Start];
    int32_t To = Start;
    while (true) {
      const int32_t From = keys_[To].Facet;
      keys_[To].Facet = To;
      if (From == Start) {
        Facets[To] = Held;
        break;
      }
      Facets[To] = Facets[From];
      To = From;
    }
  }
}

}  // namespace veltrane
