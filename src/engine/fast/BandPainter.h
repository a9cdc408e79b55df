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
// wins (FacetPainter.h). Then FinishPreparing says no, having painted nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/CornerTable.h"
#include "engine/FacetOrder.h"
#include "engine/FacetShader.h"
#include "engine/Facets.h"
#include "engine/Shading.h"
#include "engine/fast/BandDealer.h"
#include "engine/fast/FacetRows.h"
#include "engine/fast/PreparingSession.h"
#include "engine/fast/WideRun.h"
#include "engine/fast/Worker.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Points.h"

namespace veltrane {

class TBandPainter {
 public:
  // The preparing keeps IPainter's protocol (Painter.h), which
  // TOrderedPainter passes on; then, if FinishPreparing said yes,
  // StartPainting and FinishPainting paint the pass.

  // Starts the worker preparing facets 0..Count - 1 of the store as they
  // are filed: shading them and finding their corner pixels from the table,
  // whose pixels must all have been projected or found to fault, so that
  // both threads only read them.
  void StartPreparing(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                      TCornerTable& Corners, TWorker& Worker);
  // Facets below N stand in the store with their corners in the table.
  void Filed(int32_t N) { preparing_.Claims.Named(N); }
  // All facets are filed: this thread prepares those the worker has not
  // taken, from the last, and waits for it. False when a facet faults, or
  // when the boxes around the triangles drawn hold more than kOverdraw
  // pictures' worth of pixels: then nothing is to be painted here.
  bool FinishPreparing();
  // Stops the worker taking facets and waits for it.
  void AbandonPreparing();

  // Starts the worker clearing bands of the picture to Background and
  // painting into each, as DrawFacet would, positions Count - 1 down to 0
  // of Order, which names the facets prepared. Order is read here and may
  // change once this returns.
  void StartPainting(TDraw3D& Draw3D, const TFacetOrder& Order, TFacetColour Background);
  // This thread paints bands beside the worker until none are left, waits
  // for it, and leaves the colour fields as the facet at position 0 leaves
  // them.
  void FinishPainting();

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
    // What the thread's half of the preparing found.
    int64_t BoxPixels = 0;
    bool Prepared = false;
  };

  // What the painting works on: the picture, its background, the colour
  // the last facet leaves.
  struct TPainting {
    TDraw3D* Picture = nullptr;
    TFacetColour Background{};
    TFacetColour Last{};
  };

  // Prepares facets in chunks taken from the front (the back) until none
  // are left, into the lane's findings.
  void PrepareChunks(bool Front, TLane& Lane);
  void PrepareOne(const TFacetShader& Shader, const TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
                  TCornerTable& Corners, int64_t& BoxPixels);
  // Paints bands until none are left.
  void PaintBands(TLane& Lane);
  void PaintBand(TDraw3D& Draw3D, TLane& Lane, int32_t Count, int32_t Top, int32_t Bottom);
  // Paints the lane's listed facets into rows Top..Bottom - 1, each run
  // with a TRunPainter (WideRun.h).
  template <class TRunPainter>
  void PaintListed(TDraw3D& Draw3D, TLane& Lane, int32_t Top, int32_t Bottom);
#ifdef VELTRANE_WIDE_RUNS
  VELTRANE_WIDE_TARGET void PaintListedWide(TDraw3D& Draw3D, TLane& Lane, int32_t Top,
                                            int32_t Bottom);
#endif

  TPreparingSession preparing_;  // from StartPreparing to FinishPainting
  TPainting painting_;
  std::vector<TPrepared> prepared_;  // by facet
  std::vector<TSpan> spans_;         // by facet while preparing, then by position
  std::vector<TSpan> ordered_;
  TLane lanes_[2];
  bool wide_ = CanPaintWideRuns();
  TBandDealer bands_;
};

}  // namespace veltrane
