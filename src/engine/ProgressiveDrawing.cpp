#include "engine/ProgressiveDrawing.h"

namespace veltrane {

TProgressiveDrawing::TProgressiveDrawing(TFacetOrder& Order, IPainter& Painter)
    : order_(Order), painter_(Painter) {}

void TProgressiveDrawing::BandDone() {
  const int32_t count = order_.Count();
  if (painter_.PrepareNew(count)) {
    // No facet of this pass can fault: it supersedes the pass held back.
    order_.Sort(0, count - 1);
    held_count_ = count;
    return;
  }
  // A facet of this band faults (or nothing is kept): the pass before ends
  // on its own picture, and this one is drawn now, raising where the plain
  // loop raises. The held pass is still in the order's first positions,
  // since a sort comes only after it.
  Flush();
  order_.Sort(0, count - 1);
  painter_.PaintPass(count, /*Background=*/nullptr, /*Beside=*/{});
}

void TProgressiveDrawing::Flush() {
  if (held_count_ == 0) return;
  const int32_t count = held_count_;
  held_count_ = 0;
  painter_.PaintPass(count, /*Background=*/nullptr, /*Beside=*/{});
}

}  // namespace veltrane
