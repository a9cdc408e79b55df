#include "engine/fast/OrderedPainter.h"

namespace veltrane {

// The progressive rendering draws every facet once per band that follows
// it, so every facet drawn is kept.
void TOrderedPainter::Start(const TPaintContext& Context) {
  context_ = Context;
  way_ = TWay::FacetByFacet;
  context_.Corners->KeepSights(false);
  facets_.Start(*context_.Draw3D, /*KeepRuns=*/true);
  bands_.SetWideRuns(context_.WideLoops);
}

void TOrderedPainter::StartPreparing(int32_t Count) {
  bands_.StartPreparing(*context_.Draw3D, *context_.Facets, Count, *context_.Corners,
                        *context_.Worker);
}

void TOrderedPainter::FinishPreparing() {
  way_ = bands_.FinishPreparing() ? TWay::Banded : TWay::Kept;
}

void TOrderedPainter::AbandonPreparing() {
  bands_.AbandonPreparing();
  way_ = TWay::FacetByFacet;
}

bool TOrderedPainter::PrepareNew(int32_t Count) {
  return facets_.KeepNew(*context_.Draw3D, *context_.Facets, Count, *context_.Corners);
}

// The band painter clears each band just before it paints it, while the
// band is in the cache of the core that paints it; the other ways clear the
// picture first, so that it ends as the plain loop leaves it whatever
// faults.
void TOrderedPainter::PaintPass(int32_t Count, const TFacetColour* Background,
                                const std::function<void()>& Beside) {
  TDraw3D& draw3D = *context_.Draw3D;
  const TWay way = way_;
  way_ = TWay::FacetByFacet;
  if (way == TWay::Banded && Background != nullptr) {
    // The worker starts painting; this thread runs Beside, then paints
    // beside it.
    bands_.StartPainting(draw3D, *context_.Order, *Background);
    if (Beside) Beside();
    bands_.FinishPainting();
    return;
  }
  if (Background != nullptr) draw3D.ClearImage(Background->R, Background->G, Background->B);
  if (way != TWay::FacetByFacet) {
    facets_.KeepAll(draw3D, *context_.Facets, Count, *context_.Corners, *context_.Worker);
  }
  facets_.DrawPassSplit(draw3D, *context_.Facets, *context_.Order, Count, *context_.Corners,
                        *context_.Worker);
  if (Beside) Beside();
}

}  // namespace veltrane
