/*
 * Sizes the coverage bitmap and resets rows in it, clearing bits and per-row summaries together
 * because CoverBits skips words marked full.
 */
#include "engine/fast/PixelCoverage.h"

#include <algorithm>

namespace veltrane {

void TPixelCoverage::Resize(int32_t Width, int32_t Height) {
  words_ = (Width + 63) / 64;
  const int32_t past = 64 * words_ - Width;
  // Width 100 gives 2 words and past 28, so bits 36 to 63 are set; a shift by 64 would be
  // undefined, hence the case for 0.
  tail_ = past == 0 ? 0 : ~0ull << (64 - past);
  bits_.resize(static_cast<size_t>(words_) * static_cast<size_t>(Height));
  full_.resize(static_cast<size_t>(Height));
  known_.resize(static_cast<size_t>(Height));
}

void TPixelCoverage::ClearRows(int32_t Top, int32_t Bottom) {
  if (Bottom <= Top || words_ == 0) return;
  uint64_t* const first = bits_.data() + static_cast<size_t>(Top) * static_cast<size_t>(words_);
  uint64_t* const end = bits_.data() + static_cast<size_t>(Bottom) * static_cast<size_t>(words_);
  std::fill(first, end, 0);
  std::fill(full_.begin() + Top, full_.begin() + Bottom, 0);
  // Right = -1 keeps Cover's shortcut from matching, and Grow replaces the empty stretch.
  std::fill(known_.begin() + Top, known_.begin() + Bottom, TStretch{0, -1});
  if (tail_ == 0) return;
  for (uint64_t* row = first; row != end; row += words_)
    row[words_ - 1] = tail_;
}

}  // namespace veltrane
