#include "engine/FacetOrder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace veltrane {

// Step for step the procedure of SortFacets: the middle pivot copied before
// any exchange, strict scans that stop at depths equal to the pivot, an
// exchange also when i = j, the left part before the right one (the explicit
// stack takes the parts in the order the recursion would).
void TFacetOrder::Sort(int32_t L, int32_t R) {
  NoteReach();
  Quicksort(L, R);
}

void TFacetOrder::Quicksort(int32_t L, int32_t R) {
  if (L >= R) return;
  TKey* const keys = keys_.data();
  pending_.clear();
  pending_.push_back({L, R});
  while (!pending_.empty()) {
    const TRange part = pending_.back();
    pending_.pop_back();
    int32_t i = part.L;
    int32_t j = part.R;
    const double pivot = keys[(part.L + part.R) / 2].Depth;
    do {
      while (keys[i].Depth < pivot)
        ++i;
      while (keys[j].Depth > pivot)
        --j;
      if (i <= j) {
        std::swap(keys[i], keys[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (i < part.R) pending_.push_back({i, part.R});
    if (part.L < j) pending_.push_back({part.L, j});
  }
}

namespace {

// The depth's bits as an unsigned number that orders as the depths do:
// negative depths below positive ones, -0 just below +0 (which compare
// equal, and so are never both in a radix-sorted range).
uint64_t OrderedBits(double Depth) {
  const uint64_t bits = std::bit_cast<uint64_t>(Depth);
  return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
}

}  // namespace

// The quicksort is a correct sort: it leaves the depths ascending. Where no
// two depths are equal there is only one ascending order, and so any sort
// gives the quicksort's result; only equal depths need its exact steps. A
// least-significant-digit radix sort by bytes puts a copy in order without
// the quicksort's unforeseeable branches (bytes that every key shares are
// skipped); if two neighbours then hold equal depths, the copy is dropped.
bool TFacetOrder::SortDistinct(int32_t L, int32_t R) {
  const size_t count = static_cast<size_t>(R - L) + 1;
  constexpr int kBytes = 8;
  std::array<std::array<uint32_t, 256>, kBytes> histogram{};
  for (size_t k = 0; k < count; ++k) {
    const uint64_t bits = OrderedBits(keys_[L + k].Depth);
    for (int byte = 0; byte < kBytes; ++byte)
      ++histogram[byte][bits >> (8 * byte) & 0xFF];
  }
  if (radix_.size() < 2 * count) radix_.resize(2 * count);
  const TKey* from = keys_.data() + L;
  TKey* to = radix_.data();
  TKey* spare = radix_.data() + count;
  for (int byte = 0; byte < kBytes; ++byte) {
    std::array<uint32_t, 256>& counts = histogram[byte];
    if (counts[OrderedBits(from[0].Depth) >> (8 * byte) & 0xFF] == count) continue;
    uint32_t start = 0;
    for (uint32_t& slot : counts)
      start += std::exchange(slot, start);
    for (size_t k = 0; k < count; ++k)
      to[counts[OrderedBits(from[k].Depth) >> (8 * byte) & 0xFF]++] = from[k];
    from = to;
    std::swap(to, spare);
  }
  for (size_t k = 1; k < count; ++k)
    if (from[k].Depth == from[k - 1].Depth) return false;
  if (from != keys_.data() + L) std::copy(from, from + count, keys_.begin() + L);
  return true;
}

void TFacetOrder::SortFilled(int32_t L, int32_t R) {
  NoteReach();
  if (L < R && SortDistinct(L, R)) return;
  Quicksort(L, R);
}

// The records are moved in place, cycle by cycle: position k takes the
// record its key names, whose own position takes the record its key names,
// until the cycle comes back to k, whose record waits aside. A position's key
// then names that position, which also marks it as done. Keys appended since
// the last sort name their own positions, so only the positions within the
// sorts' reach can move.
void TFacetOrder::ApplyTo(TFacetStore& Facets) noexcept {
  const int32_t moved = std::min(Count(), sort_reach_);
  for (int32_t start = 0; start < moved; ++start) {
    if (keys_[start].Facet == start) continue;
    const TFacet waiting = Facets[start];
    int32_t at = start;
    for (;;) {
      const int32_t from = std::exchange(keys_[at].Facet, at);
      if (from == start) break;
      Facets[at] = Facets[from];
      at = from;
    }
    Facets[at] = waiting;
  }
}

}  // namespace veltrane
