#include "engine/CornerTable.h"

#include <algorithm>
#include <bit>

#include "graph3d/CornerPixel.h"

namespace veltrane {

namespace {

constexpr size_t kFirstSlots = 4096;  // the defaults need some 1,800 entries

uint64_t Mix(uint64_t R, uint64_t S) {
  uint64_t H = R * 0x9E3779B97F4A7C15ull ^ (S + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  H ^= H >> 29;
  H *= 0xBF58476D1CE4E5B9ull;
  return H ^ (H >> 32);
}

const TCornerTable::TFacetCorners kNoCorners{TCornerTable::kNone, TCornerTable::kNone,
                                             TCornerTable::kNone, TCornerTable::kNone};

}  // namespace

void TCornerTable::Clear() {
  if (slots_.empty()) slots_.resize(kFirstSlots);
  std::fill(slots_.begin(), slots_.end(), TSlot{0, 0, kNone});
  points_.clear();
  pixels_.clear();
  projected_.clear();
  facet_corners_.clear();
}

size_t TCornerTable::SlotOf(uint64_t R, uint64_t S) const {
  const size_t Mask = slots_.size() - 1;
  size_t At = Mix(R, S) & Mask;
  while (slots_[At].Entry != kNone && (slots_[At].R != R || slots_[At].S != S))
    At = (At + 1) & Mask;
  return At;
}

int32_t TCornerTable::Find(double R, double S) const {
  if (slots_.empty()) return kNone;
  return slots_[SlotOf(std::bit_cast<uint64_t>(R), std::bit_cast<uint64_t>(S))].Entry;
}

int32_t TCornerTable::Add(double R, double S, const TPoint3D& Point) {
  // At most half full, so that a probe ends soon.
  if (slots_.empty() || 2 * (points_.size() + 1) > slots_.size()) Grow();
  const uint64_t RBits = std::bit_cast<uint64_t>(R);
  const uint64_t SBits = std::bit_cast<uint64_t>(S);
  const int32_t Entry = static_cast<int32_t>(points_.size());
  slots_[SlotOf(RBits, SBits)] = {RBits, SBits, Entry};
  points_.push_back(Point);
  pixels_.emplace_back();
  projected_.push_back(0);
  return Entry;
}

int32_t TCornerTable::FindOrAdd(double R, double S, bool& Added) {
  if (slots_.empty() || 2 * (points_.size() + 1) > slots_.size()) Grow();
  const uint64_t RBits = std::bit_cast<uint64_t>(R);
  const uint64_t SBits = std::bit_cast<uint64_t>(S);
  TSlot& Slot = slots_[SlotOf(RBits, SBits)];
  Added = Slot.Entry == kNone;
  if (!Added) return Slot.Entry;
  Slot = {RBits, SBits, static_cast<int32_t>(points_.size())};
  points_.emplace_back();
  pixels_.emplace_back();
  projected_.push_back(0);
  return Slot.Entry;
}

void TCornerTable::Grow() {
  std::vector<TSlot> Old(std::max(kFirstSlots, 2 * slots_.size()), TSlot{0, 0, kNone});
  Old.swap(slots_);
  for (const TSlot& S : Old)
    if (S.Entry != kNone) slots_[SlotOf(S.R, S.S)] = S;
}

TPixelPoint TCornerTable::Pixel(int32_t Entry, const TDraw3D& Draw3D) {
  if (!projected_[Entry]) {
    pixels_[Entry] = CornerPixel(Draw3D, points_[Entry]);
    projected_[Entry] = 1;
  }
  return pixels_[Entry];
}

void TCornerTable::SetFacetCorners(int32_t Facet, const TFacetCorners& Entries) {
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
