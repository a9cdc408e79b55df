#include "engine/ProgressiveDrawing.h"

namespace veltrane {

TProgressiveDrawing::TProgressiveDrawing(TDraw3D& Draw3D, const TFacetStore& Facets,
                                         TFacetOrder& Order, TFacetPainter& Painter,
                                         TCornerTable& Corners, TWorker& Worker,
                                         TExactPainter* Exact)
    : draw3d_(Draw3D),
      facets_(Facets),
      order_(Order),
      painter_(Painter),
      corners_(Corners),
      worker_(Worker),
      exact_(Exact) {}

void TProgressiveDrawing::BandDone() {
  const int32_t count = order_.Count();
  if (exact_ != nullptr
          ? exact_->PrepareNew(draw3d_, facets_, count, corners_)
          : painter_.KeepsRuns() && painter_.KeepNew(draw3d_, facets_, count, corners_)) {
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
  if (exact_ != nullptr) {
    exact_->DrawPass(draw3d_, facets_, order_, count, corners_, worker_);
  } else {
    painter_.DrawPass(draw3d_, facets_, order_, count, corners_);
  }
}

void TProgressiveDrawing::Flush() {
  if (held_count_ == 0) return;
  const int32_t count = held_count_;
  held_count_ = 0;
  if (exact_ != nullptr) {
    exact_->DrawPass(draw3d_, facets_, order_, count, corners_, worker_);
  } else {
    painter_.DrawPassSplit(draw3d_, facets_, order_, count, corners_, worker_);
  }
}

}  // namespace veltrane
