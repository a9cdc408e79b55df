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
  SetAsideRoom();
  Quicksort(L, R);
}

void TFacetOrder::Quicksort(int32_t L, int32_t R) {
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

namespace {

// The depth's bits as an unsigned number that orders as the depths do:
// negative depths below positive ones, -0 just below +0 (which compare
// equal, and so are never both in a radix-sorted range).
uint64_t OrderedBits(double Depth) {
  const uint64_t Bits = std::bit_cast<uint64_t>(Depth);
  return Bits >> 63 ? ~Bits : Bits | (uint64_t{1} << 63);
}

}  // namespace

// The quicksort is a correct sort: it leaves the depths ascending. Where no
// two depths are equal there is only one ascending order, and so any sort
// gives the quicksort's result; only equal depths need its exact steps. A
// least-significant-digit radix sort by bytes puts a copy in order without
// the quicksort's unforeseeable branches (bytes that every key shares are
// skipped); if two neighbours then hold equal depths, the copy is dropped.
bool TFacetOrder::SortDistinct(int32_t L, int32_t R) {
  const size_t Count = static_cast<size_t>(R - L) + 1;
  constexpr int kBytes = 8;
  std::array<std::array<uint32_t, 256>, kBytes> Histogram{};
  for (size_t k = 0; k < Count; ++k) {
    const uint64_t Bits = OrderedBits(keys_[L + k].Depth);
    for (int Byte = 0; Byte < kBytes; ++Byte)
      ++Histogram[Byte][Bits >> (8 * Byte) & 0xFF];
  }
  if (radix_.size() < 2 * Count) radix_.resize(2 * Count);
  const TKey* From = keys_.data() + L;
  TKey* To = radix_.data();
  TKey* Spare = radix_.data() + Count;
  for (int Byte = 0; Byte < kBytes; ++Byte) {
    std::array<uint32_t, 256>& Counts = Histogram[Byte];
    if (Counts[OrderedBits(From[0].Depth) >> (8 * Byte) & 0xFF] == Count) continue;
    uint32_t Start = 0;
    for (uint32_t& Slot : Counts)
      Start += std::exchange(Slot, Start);
    for (size_t k = 0; k < Count; ++k)
      To[Counts[OrderedBits(From[k].Depth) >> (8 * Byte) & 0xFF]++] = From[k];
    From = To;
    std::swap(To, Spare);
  }
  for (size_t k = 1; k < Count; ++k)
    if (From[k].Depth == From[k - 1].Depth) return false;
  if (From != keys_.data() + L) std::copy(From, From + Count, keys_.begin() + L);
  return true;
}

void TFacetOrder::SortFilled(int32_t L, int32_t R) {
  SetAsideRoom();
  if (L < R && SortDistinct(L, R)) return;
  Quicksort(L, R);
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
