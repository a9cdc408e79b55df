// The drawing loop of the renderings: the store drawn from the farthest
// facet to the nearest, with the pixels, colours and faults of DrawFacet,
// doing each facet's work once.
//
// The first time a facet is drawn in a rendering, its steps run in the order
// of DrawFacet: the colour (a fault leaves ColorR/G/B as they were), the
// colour fields, the pixels of corners 0, 1 and 2 (a fault leaves the image
// as it was), the first triangle, the pixel of corner 3 (a fault leaves the
// first triangle painted), the second triangle. A fault therefore ends the
// rendering at the same facet, at the same step and with the same partial
// picture as the plain loop. Corner pixels come from the corner table when
// the grid filled the facet, so a corner that four cells share is projected
// once. The rows are traced from the edges (TriangleRows.h) rather than
// marked.
//
// When asked to keep them, the painter remembers each facet's colour and the
// runs of pixels of its two triangles, so that drawing it again paints just
// those: nothing that the plain loop would do again can change, since a
// facet's colour and pixels depend only on its corners and the view of the
// rendering, and what succeeded once cannot fault the second time. Both
// triangles have the one colour, so painting the union of their rows once
// gives the same pixels as painting one after the other; the first time a
// facet is drawn, too, both are painted as one union once corner 3's pixel
// is known, traced in one go where that union is one run per row
// (TTriangleRows::TraceQuad). A facet can also be kept before it is first
// drawn (KeepNew, KeepAll), which tells whether drawing it would fault
// without painting anything. The whole-surface rendering, where the band
// painter (BandPainter.h) refuses its picture, keeps all its facets on two
// threads and then paints the kept runs of the image's upper and lower half
// side by side.
//
// A pass of kept facets whose runs cover the picture many times over is
// painted from the nearest facet to the farthest instead, each pixel taking
// the colour of the first run that covers it (PixelCoverage.h): the colour
// that the farthest-first loop leaves last. A facet that such a pass hides
// wholly behind facets strictly nearer than itself stays hidden in every
// later pass of the rendering, since the store only grows and every sort
// puts those facets before it again: the progressive rendering passes it
// over from then on.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/CornerTable.h"
#include "engine/FacetOrder.h"
#include "engine/FacetShader.h"
#include "engine/Facets.h"
#include "engine/Shading.h"
#include "engine/fast/FacetRows.h"
#include "engine/fast/PixelCoverage.h"
#include "engine/fast/Worker.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

class TFacetPainter {
 public:
  // Starts a rendering that draws into Draw3D's raster with its eye and light
  // as they are now: every facet is new.
  // KeepRuns asks to remember each facet drawn (the progressive rendering
  // draws every facet once per band that follows it).
  void Start(const TDraw3D& Draw3D, bool KeepRuns);

  // Draws the facets at positions Count - 1 down to 0 of the order, as the
  // plain loop calls DrawFacet from the last index of the sorted store to 0.
  void DrawPass(TDraw3D& Draw3D, const TFacetStore& Facets, const TFacetOrder& Order, int32_t Count,
                TCornerTable& Corners);

  bool KeepsRuns() const { return keep_runs_; }

  // The threads that may keep facets side by side, each on its own lane.
  static constexpr int kLanes = 2;

  // Keeps, without painting, facets 0..Count - 1 of the store, in two parts
  // on this thread and on Worker side by side. A facet whose shading or corner pixels fault is left
  // for DrawPass, whose drawing of it raises the fault in its turn. The table's pixels must all
  // have been projected (or found to fault) beforehand, so that both threads only read it. Only
  // when KeepsRuns().
  void KeepAll(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
               TCornerTable& Corners, TWorker& Worker);

  // DrawPass when every facet of the pass is kept: the rows above and below
  // the row that halves the pixels kept, painted by this thread and by
  // Worker side by side, each in the order of the pass (or, when the pass
  // covers the picture many times over, from the nearest facet), so every
  // pixel ends as the pass leaves it; otherwise DrawPass itself.
  void DrawPassSplit(TDraw3D& Draw3D, const TFacetStore& Facets, const TFacetOrder& Order,
                     int32_t Count, TCornerTable& Corners, TWorker& Worker);

  // Keeps, without painting, every facet of the store not yet kept, up to
  // index Count - 1. Stops and returns false at the first whose shading or
  // corner pixels fault: that facet is left for DrawPass, whose drawing of it
  // raises the same fault. Only when KeepsRuns().
  bool KeepNew(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
               TCornerTable& Corners);

 private:
  // A run of pixels in one row: its row, its first pixel and its length.
  struct TRun {
    uint16_t Y;
    uint16_t Left;
    uint32_t Pixels;
  };
  struct TKept {
    uint32_t FirstRun = 0;
    uint32_t Runs = 0;
    uint32_t Pixels = 0;  // of its runs
    TFacetColour Colour{};
    uint8_t Lane = 0;  // whose runs
    bool Ready = false;
    // Painted nothing in the upper (lower) part of the last pass painted
    // from the nearest facet; each part's thread writes its own.
    bool HiddenAbove = false;
    bool HiddenBelow = false;
    // Hidden for the rest of the rendering (HideForGood).
    bool Hidden = false;
  };
  // What one thread traces with and keeps into. Lanes lie on cache lines of
  // their own, so that the threads' writes don't slow each other down.
  struct alignas(64) TLane {
    TFacetRows Rows;  // what the facet being kept paints
    std::vector<TRun> Runs;
    std::vector<uint32_t> RowPixels;  // pixels of the runs kept, by row
  };
  void DrawFirstTime(TDraw3D& Draw3D, const TFacet& F, int32_t Facet, TCornerTable& Corners);
  // Paints the runs of what the lane traced last in the colour.
  static void PaintTraced(TDraw3D& Draw3D, const TLane& Lane, TFacetColour Colour);
  // Keeps facets First..Last - 1 on a lane; a facet that faults is skipped.
  void KeepRange(int Lane, const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t First,
                 int32_t Last, TCornerTable& Corners);
  void KeepOne(TLane& Lane, const TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
               TCornerTable& Corners);
  void DrawAgain(TDraw3D& Draw3D, const TKept& Kept) const;
  // A pass whose runs cover this many pictures' worth of pixels is painted
  // from the nearest facet.
  static constexpr int64_t kOverdrawForNearestFirst = 8;
  // Paint what the kept runs of positions Count - 1 down to 0 leave in the
  // rows above (or at and below) row Middle: the runs in that order, or from
  // position 0 up, each pixel in the colour of the first run that covers it.
  void PaintFarthestFirst(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count, bool Above,
                          int32_t Middle) const;
  void PaintNearestFirst(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count, bool Above,
                         int32_t Middle);
  // After a pass painted from the nearest facet: marks hidden for good each
  // facet that painted nothing and lies strictly behind every facet before it.
  void HideForGood(const TFacetOrder& Order, int32_t Count);
  // Calls Run(const TRun&) for the kept runs in the rows above (or at and
  // below) row Middle.
  template <class TRunSink>
  void ForRunsInHalf(const TKept& Kept, bool Above, int32_t Middle, TRunSink&& Run) const;
  void FetchAhead(const TFacetOrder& Order, int32_t Count, int32_t Position, int32_t Step,
                  bool Above) const;
  const TRun* RunsOf(const TKept& Kept) const {
    return lanes_[Kept.Lane].Runs.data() + Kept.FirstRun;
  }
  // The pixels of the runs of positions 0..Count - 1, or -1 when one of them
  // is not kept.
  int64_t KeptPixels(const TFacetOrder& Order, int32_t Count) const;
  // The row that halves the pixels of the runs kept.
  int32_t MiddleRow(int32_t Height) const;
  // Keeps the runs of what the lane traced last.
  void Keep(TLane& Lane, int32_t Facet, TFacetColour Colour);

  std::optional<TFacetShader> shader_;  // of the rendering's view
  bool keep_runs_ = false;
  std::vector<TKept> kept_;  // by the facet's index in the store as filled
  int32_t kept_before_ = 0;  // KeepNew has kept every facet below this index
  TLane lanes_[kLanes];      // lane 0 is the calling thread's
  TPixelCoverage coverage_;  // of a pass painted from the kept runs
};

}  // namespace veltrane
