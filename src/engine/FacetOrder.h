// The depth order of the store, sorted as light keys instead of whole
// records.
//
// SortFacets moves 104-byte records; here the same quicksort moves
// (Depth, facet) pairs. It makes exactly the comparisons and the exchanges
// that SortFacets makes, so position k ends up naming the record that
// SortFacets would have left at index k, equal depths included. The
// records stay where they were filled until ApplyTo moves them into that
// order, which a rendering does when it ends, however it ends: nothing reads
// the store while a rendering runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Facets.h"

namespace veltrane {

class TFacetOrder {
 public:
  // Empties the order: a new rendering.
  void Clear() { keys_.clear(); }

  // Puts Facets[Facet], of the given depth, at the next position, as filling
  // index Count() of the store would.
  void Append(double Depth, int32_t Facet) { keys_.push_back({Depth, Facet}); }

  int32_t Count() const { return static_cast<int32_t>(keys_.size()); }
  // The record at Position, in the store as it was filled.
  int32_t FacetAt(int32_t Position) const { return keys_[Position].Facet; }
  double DepthAt(int32_t Position) const { return keys_[Position].Depth; }

  // SortFacets(L, R) on the keys.
  void Sort(int32_t L, int32_t R);
  // The same result, faster for keys in the order the grid filled them;
  // Sort is faster where most of the range is in order already (the
  // progressive rendering's, band after band).
  void SortFilled(int32_t L, int32_t R);

  // Moves the records of the store into the order, so that Facets[k] is the
  // record at position k; the order then names each record where it stands.
  // It allocates nothing and cannot fail.
  void ApplyTo(TFacetStore& Facets) noexcept;

 private:
  struct TKey {
    double Depth;
    int32_t Facet;
  };
  struct TRange {
    int32_t L;
    int32_t R;
  };

  // The positions a sort may move, for ApplyTo.
  void NoteReach() { sort_reach_ = std::max(sort_reach_, Count()); }
  // SortFacets' procedure on Keys[L..R].
  void Quicksort(int32_t L, int32_t R);
  // Sorts Keys[L..R] by radix when no two depths there are equal, and says
  // whether it did.
  bool SortDistinct(int32_t L, int32_t R);

  std::vector<TKey> keys_;
  std::vector<TKey> radix_;  // the radix sort's two buffers
  std::vector<TRange> pending_;
  int32_t sort_reach_ = 0;  // the most keys any sort has had
};

}  // namespace veltrane
