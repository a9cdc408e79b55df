// The drawing of the whole-surface rendering when no facet can fault: the
// picture painted in bands of rows, on two threads side by side.
//
// First every facet is shaded and its corner pixels are found, by the worker
// as soon as the facets are filed, and by this thread once it has filed and
// sorted them (EntryClaims.h). Then each thread takes the next band not yet
// taken, clears it and paints into it, from the farthest facet to the
// nearest, the rows of each facet that reach into the band, traced on the
// spot (FacetRows.h), each run with one masked store where the processor
// has them (WideRun.h). Within a band the facets come in the plain loop's
// order, and no two bands share a pixel, so every pixel ends as the plain
// loop leaves it. Nothing is written down per run, and the band being
// painted stays in the cache: a facet that reaches into two bands is traced
// twice, which costs less than storing its runs and reading them back from
// wherever they lie.
//
// It serves only where nothing can go wrong and painting every run is the
// quickest way: when a facet's shading or a corner's pixel faults, the
// plain loop's fault and its partial picture must be met, and when the
// facets cover the picture many times over, painting from the nearest facet
// wins (FacetPainter.h). Then Prepare says no, having painted nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/CornerTable.h"
#include "engine/EntryClaims.h"
#include "engine/FacetOrder.h"
#include "engine/FacetRows.h"
#include "engine/FacetShader.h"
#include "engine/Facets.h"
#include "engine/Shading.h"
#include "engine/WideRun.h"
#include "engine/Worker.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Points.h"

namespace veltrane {

class TBandPainter {
 public:
  // Gives a facet's index to the worker: facets below N are filed.
  using TFiled = std::function<void(int32_t N)>;

  // Shades facets 0..Count - 1 of the store and finds their corner pixels
  // (from the table, whose pixels must all have been projected or found to
  // fault, so that both threads only read them). This thread runs Meanwhile
  // first, which may be filing the facets: the worker takes only those that
  // Meanwhile has passed to Filed, this thread the rest from the last once
  // Meanwhile has returned true. False when Meanwhile returns false, when
  // a facet faults, or when the boxes around the triangles drawn hold more
  // than kOverdraw pictures' worth of pixels.
  bool Prepare(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
               TCornerTable& Corners, TWorker& Worker,
               const std::function<bool(const TFiled& Filed)>& Meanwhile);

  // Clears the picture to Background and paints positions Count - 1 down to
  // 0 of Order, which names facets 0..Count - 1 of the last Prepare, as
  // DrawFacet would, and leaves the colour fields as the facet at position 0
  // leaves them. Each band is cleared just before it is painted, by the
  // thread that paints it. The worker runs Meanwhile first, which may change
  // anything but the picture, the colour fields and this painter, Order
  // included.
  void Paint(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count, TWorker& Worker,
             TFacetColour Background, const std::function<void()>& Meanwhile);

  // Whether runs are painted with masked stores where the processor has
  // them (WideRun.h), as they are by default; the tests paint both ways.
  void SetWideRuns(bool Wide) { wide_ = Wide && CanPaintWideRuns(); }

  static constexpr int64_t kOverdraw = 8;
  static constexpr int32_t kBandRows = 80;

 private:
  struct TPrepared {
    TPixelPoint Corner[4];
    TFacetColour Colour;
  };
  // The rows that a facet paints, by its position in the order; Top > Bottom
  // when it paints none.
  struct TSpan {
    int32_t Top, Bottom;
    int32_t Facet;
  };
  // What one thread traces with, on a cache line of its own.
  struct alignas(64) TLane {
    TFacetRows Rows;
    std::vector<int32_t> Facets;  // those of the band being painted
  };

  // Prepares facets in chunks taken from the front (the back) until none
  // are left; false at a fault.
  bool PrepareChunks(bool Front, const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                     TCornerTable& Corners, int64_t& BoxPixels);
  void PrepareOne(const TFacetShader& Shader, const TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
                  TCornerTable& Corners, int64_t& BoxPixels);
  // Paints bands until none are left.
  void PaintBands(TDraw3D& Draw3D, TLane& Lane, int32_t Count, TFacetColour Background);
  void PaintBand(TDraw3D& Draw3D, TLane& Lane, int32_t Count, int32_t Top, int32_t Bottom);
  // Paints the lane's listed facets into rows Top..Bottom - 1, each run
  // with a TRunPainter (WideRun.h).
  template <class TRunPainter>
  void PaintListed(TDraw3D& Draw3D, TLane& Lane, int32_t Top, int32_t Bottom);
#ifdef VELTRANE_WIDE_RUNS
  VELTRANE_WIDE_TARGET void PaintListedWide(TDraw3D& Draw3D, TLane& Lane, int32_t Top,
                                            int32_t Bottom);
#endif

  std::vector<TPrepared> prepared_;  // by facet
  std::vector<TSpan> spans_;         // by facet while preparing, then by position
  std::vector<TSpan> ordered_;
  TLane lanes_[2];
  bool wide_ = CanPaintWideRuns();
  TEntryClaims claims_;                       // the facets to prepare
  alignas(64) std::atomic<int32_t> next_{0};  // the next band to take
};

}  // namespace veltrane
