// The bands of rows of a picture dealt out to the two threads that paint
// them: each takes the next band not yet taken until none are left, so the
// threads end together however unevenly the facets fill the bands, and no
// two of them paint a pixel of the same band.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace veltrane {

class TBandDealer {
 public:
  // Deals bands of Rows rows of a picture Height rows high, from the top.
  // Called before either thread takes one; the worker sees it when it is
  // started.
  void Start(int32_t Rows, int32_t Height) {
    rows_ = Rows;
    height_ = Height;
    next_.store(0, std::memory_order_relaxed);
  }

  // Calls Paint(Band, Top, Bottom) for each band that this thread takes,
  // rows Top..Bottom - 1 of band number Band, until none are left.
  template <class TPaint>
  void TakeBands(TPaint&& Paint) {
    for (;;) {
      const int32_t band = next_.fetch_add(1, std::memory_order_relaxed);
      const int32_t top = band * rows_;
      if (top >= height_) return;
      Paint(band, top, std::min(height_, top + rows_));
    }
  }

 private:
  int32_t rows_ = 1;
  int32_t height_ = 0;
  alignas(64) std::atomic<int32_t> next_{0};  // the next band to take
};

}  // namespace veltrane
