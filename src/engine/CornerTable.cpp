/*
 * Keeps the corners of a rendering in vectors indexed by entry number, and finds that number
 * through a separate hash table keyed by the bits of (R, S). Entries are only appended until
 * Clear, so an entry number stays good when the hash table grows, which rebuilds the slots alone.
 * Pixels are projected on first demand, and the state in projected_ tells Pixel whether that was
 * done.
 */
#include "engine/CornerTable.h"

#include <algorithm>
#include <bit>

#include "graph3d/CornerPixel.h"

namespace veltrane {

namespace {

// A power of two, because SlotOf masks with the size less one; doubling keeps it so. 4096 slots
// hold 2048 entries, and the next one doubles them.
constexpr size_t kFirstSlots = 4096;  // the defaults need some 1,800 entries

// SlotOf takes only the low bits, while round doubles differ mainly in their high ones, so the
// shifts bring the high bits down.
uint64_t Mix(uint64_t R, uint64_t S) {
  uint64_t h = R * 0x9E3779B97F4A7C15ull ^ (S + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

const TCornerTable::TFacetCorners kNoCorners{TCornerTable::kNone, TCornerTable::kNone,
                                             TCornerTable::kNone, TCornerTable::kNone};

}  // namespace

void TCornerTable::Clear() {
  if (slots_.empty()) slots_.resize(kFirstSlots);
  // An empty slot must read kNone, as a zeroed one would name entry 0.
  std::fill(slots_.begin(), slots_.end(), TSlot{0, 0, kNone});
  points_.clear();
  pixels_.clear();
  projected_.clear();
  sights_.clear();
  facet_corners_.clear();
}

// Probes linearly to the key's slot, or to the empty one where it belongs. Without an empty slot
// the loop would not end for a new key.
size_t TCornerTable::SlotOf(uint64_t R, uint64_t S) const {
  const size_t mask = slots_.size() - 1;
  size_t at = Mix(R, S) & mask;
  while (slots_[at].Entry != kNone && (slots_[at].R != R || slots_[at].S != S))
    at = (at + 1) & mask;
  return at;
}

int32_t TCornerTable::Find(double R, double S) const {
  if (slots_.empty()) return kNone;
  return slots_[SlotOf(std::bit_cast<uint64_t>(R), std::bit_cast<uint64_t>(S))].Entry;
}

int32_t TCornerTable::Add(double R, double S, const TPoint3D& Point) {
  // At most half full, so that a probe ends soon.
  if (slots_.empty() || 2 * (points_.size() + 1) > slots_.size()) Grow();
  const uint64_t rBits = std::bit_cast<uint64_t>(R);
  const uint64_t sBits = std::bit_cast<uint64_t>(S);
  const int32_t entry = static_cast<int32_t>(points_.size());
  slots_[SlotOf(rBits, sBits)] = {rBits, sBits, entry};
  points_.push_back(Point);
  pixels_.emplace_back();
  projected_.push_back(kNothingKept);
  if (keep_sights_) sights_.emplace_back();
  return entry;
}

int32_t TCornerTable::FindOrAdd(double R, double S, bool& Added) {
  // Growing comes first, since it replaces the slots that the reference below points into.
  if (slots_.empty() || 2 * (points_.size() + 1) > slots_.size()) Grow();
  const uint64_t rBits = std::bit_cast<uint64_t>(R);
  const uint64_t sBits = std::bit_cast<uint64_t>(S);
  TSlot& slot = slots_[SlotOf(rBits, sBits)];
  Added = slot.Entry == kNone;
  if (!Added) return slot.Entry;
  slot = {rBits, sBits, static_cast<int32_t>(points_.size())};
  points_.emplace_back();
  pixels_.emplace_back();
  projected_.push_back(kNothingKept);
  if (keep_sights_) sights_.emplace_back();
  return slot.Entry;
}

void TCornerTable::Grow() {
  std::vector<TSlot> old(std::max(kFirstSlots, 2 * slots_.size()), TSlot{0, 0, kNone});
  old.swap(slots_);
  for (const TSlot& s : old)
    if (s.Entry != kNone) slots_[SlotOf(s.R, s.S)] = s;
}

TPixelPoint TCornerTable::Pixel(int32_t Entry, const TDraw3D& Draw3D) {
  if (projected_[Entry] == kNothingKept) {
    if (keep_sights_) {
      pixels_[Entry] = SightedPixel(Draw3D, points_[Entry], sights_[Entry]);
      projected_[Entry] = kSightKept;
    } else {
      pixels_[Entry] = CornerPixel(Draw3D, points_[Entry]);
      projected_[Entry] = kPixelKept;
    }
  }
  return pixels_[Entry];
}

void TCornerTable::SetFacetCorners(int32_t Facet, const TFacetCorners& Entries) {
  // Setting facet 5 in an empty list makes six records, of which 0 to 4 read as kNoCorners.
  if (facet_corners_.size() <= static_cast<size_t>(Facet)) {
    facet_corners_.resize(static_cast<size_t>(Facet) + 1, kNoCorners);
  }
  facet_corners_[Facet] = Entries;
}

void TCornerTable::MakeRoomForFacets(int32_t Count) {
  if (facet_corners_.size() < static_cast<size_t>(Count))
    facet_corners_.resize(static_cast<size_t>(Count), kNoCorners);
}

TCornerTable::TFacetCorners TCornerTable::FacetCorners(int32_t Facet) const {
  if (static_cast<size_t>(Facet) >= facet_corners_.size()) return kNoCorners;
  return facet_corners_[Facet];
}

}  // namespace veltrane
