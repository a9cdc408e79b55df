// Which pixels of the picture a drawing pass has painted already, so that a
// pass can paint its facets from the nearest to the farthest and give each
// pixel only its first colour, which is the colour that the farthest-first
// loop paints last. A pass then costs about one write per covered pixel, however often
// the facets lie over each other; facets the size of the picture, painted
// back to front in every band of the progressive rendering, took seconds.
//
// One bit per pixel, and per row one bit per 64-pixel word that is full.
// Besides, each row remembers one stretch that it knows to be covered, grown
// from the runs covered in it: where facets lie over each other, most runs
// fall inside it and are passed over at the cost of two comparisons. The bits
// past the right edge are set from the start, so the row's last word fills
// up like the others.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrane {

class TPixelCoverage {
 public:
  // The widest picture whose full words fit one 64-bit mask per row.
  static constexpr int32_t kMaxWidth = 64 * 64;

  // Sizes for a picture of Width (at most kMaxWidth) by Height pixels; a
  // pass that paints from the nearest calls it first, and it allocates only
  // when the size changes. What rows hold means nothing until ClearRows.
  void Resize(int32_t Width, int32_t Height);

  // Marks rows Top..Bottom - 1 as unpainted.
  void ClearRows(int32_t Top, int32_t Bottom);

  // Covers pixels Left..Right of row Y, calling Paint(X, Pixels) for each
  // stretch of them that was not covered yet, from left to right. Returns the
  // number of pixels newly covered. Rows being covered by one thread may not
  // be read or cleared by another.
  template <class TPaint>
  int32_t Cover(int32_t Y, int32_t Left, int32_t Right, TPaint&& Paint) {
    TStretch& known = known_[static_cast<size_t>(Y)];
    if (Left >= known.Left && Right <= known.Right) return 0;
    return CoverBits(known, Y, Left, Right, Paint);
  }

 private:
  // Pixels Left..Right of a row, all covered; empty when Right < Left.
  struct TStretch {
    int32_t Left;
    int32_t Right;
  };
  // Cover, for a run not inside the row's known stretch.
  template <class TPaint>
  int32_t CoverBits(TStretch& Known, int32_t Y, int32_t Left, int32_t Right, TPaint& Paint);
  // Grows Known by Left..Right, just covered, when the two touch; otherwise
  // keeps the longer.
  static void Grow(TStretch& Known, int32_t Left, int32_t Right);

  int32_t words_ = 0;            // words per row
  uint64_t tail_ = 0;            // the last word's bits past the right edge
  std::vector<uint64_t> bits_;   // words_ words per row; a set bit is covered
  std::vector<uint64_t> full_;   // per row: bit w set when word w is all set
  std::vector<TStretch> known_;  // per row: a stretch known to be covered
};

inline void TPixelCoverage::Grow(TStretch& Known, int32_t Left, int32_t Right) {
  // An empty stretch and a shorter one that does not touch are both replaced.
  // NOLINTNEXTLINE(bugprone-branch-clone)
  if (Known.Right < Known.Left) {
    Known = {Left, Right};
  } else if (Left <= Known.Right + 1 && Right >= Known.Left - 1) {
    Known = {std::min(Known.Left, Left), std::max(Known.Right, Right)};
  } else if (Right - Left > Known.Right - Known.Left) {
    Known = {Left, Right};
  }
}

template <class TPaint>
int32_t TPixelCoverage::CoverBits(TStretch& Known, int32_t Y, int32_t Left, int32_t Right,
                                  TPaint& Paint) {
  Grow(Known, Left, Right);
  const int32_t first = Left >> 6;
  const int32_t last = Right >> 6;
  const int32_t span = last - first + 1;
  const uint64_t spanWords = (span == 64 ? ~0ull : (1ull << span) - 1) << first;
  uint64_t& full = full_[static_cast<size_t>(Y)];
  uint64_t open = spanWords & ~full;
  if (open == 0) return 0;

  uint64_t* const row = bits_.data() + static_cast<size_t>(Y) * static_cast<size_t>(words_);
  int32_t covered = 0;
  int32_t pendingX = 0, pendingPixels = 0;  // a stretch not painted yet
  while (open != 0) {
    const int32_t w = std::countr_zero(open);
    open &= open - 1;
    const uint64_t from = w == first ? ~0ull << (Left & 63) : ~0ull;
    const uint64_t to = w == last ? ~0ull >> (63 - (Right & 63)) : ~0ull;
    const uint64_t mask = from & to;
    uint64_t free = mask & ~row[w];
    if (free == 0) continue;
    row[w] |= mask;
    if (row[w] == ~0ull) full |= 1ull << w;
    covered += std::popcount(free);
    while (free != 0) {
      const int32_t start = std::countr_zero(free);
      const int32_t length = std::countr_one(free >> start);
      free = length + start == 64 ? 0 : free & (~0ull << (start + length));
      const int32_t x = 64 * w + start;
      if (pendingPixels > 0 && pendingX + pendingPixels == x) {
        pendingPixels += length;
        continue;
      }
      if (pendingPixels > 0) Paint(pendingX, pendingPixels);
      pendingX = x;
      pendingPixels = length;
    }
  }
  if (pendingPixels > 0) Paint(pendingX, pendingPixels);
  return covered;
}

}  // namespace veltrane
