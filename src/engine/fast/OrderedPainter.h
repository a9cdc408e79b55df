// The painter of the painter's order (TOcclusion::Painter): the facets
// painted from the farthest to the nearest, each over what is there, with
// the pixels, colours and faults of the plain loop.
//
// It paints one of three ways, decided here alone:
// - banded: the whole surface's preparing found that no facet faults and
//   that the boxes of the triangles drawn hold at most
//   TBandPainter::kOverdraw pictures' worth of pixels. Two threads paint
//   bands of rows, each cleared just before, farthest facet first
//   (BandPainter.h).
// - kept: the whole surface's preparing found otherwise. Every facet's runs
//   are kept on two threads, then painted from the nearest where the runs
//   cover the picture many times over, each pixel once, up to the fault if
//   one faults (FacetPainter.h).
// - facet by facet: every other pass (the whole surface after a fault in
//   its fill, when its preparing was abandoned, and the progressive
//   rendering's passes), from the runs kept where every facet of the pass is
//   kept, each facet drawn the first-time way otherwise.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Shading.h"
#include "engine/fast/BandPainter.h"
#include "engine/fast/FacetPainter.h"
#include "engine/fast/Painter.h"

namespace veltrane {

class TOrderedPainter final : public IPainter {
 public:
  void Start(const TPaintContext& Context) override;
  // Its records stay: the next rendering of this order reuses them.
  void Release() override {}

  void StartPreparing(int32_t Count) override;
  void Filed(int32_t N) override { bands_.Filed(N); }
  void FinishPreparing() override;
  void AbandonPreparing() override;

  bool PrepareNew(int32_t Count) override;
  void PaintPass(int32_t Count, const TFacetColour* Background,
                 const std::function<void()>& Beside) override;

 private:
  enum class TWay { Banded, Kept, FacetByFacet };

  TPaintContext context_;
  TWay way_ = TWay::FacetByFacet;  // of the next pass
  TFacetPainter facets_;
  TBandPainter bands_;  // the whole surface, when nothing can fault
};

}  // namespace veltrane
