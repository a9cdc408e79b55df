/*
 * Draws a set of facets in two phases, each shared by the calling thread (lane 0) and a worker
 * (lane 1). The first phase fills one record and one row span per facet; the second deals out
 * bands of rows, and each thread picks the facets whose spans meet its band and traces them again
 * from their records. The steps must run in order: StartPreparing, FinishPreparing, and only if
 * that returns true, StartPainting and FinishPainting. Between the phases the records and spans
 * turn from written to read-only, so painting shares them without locks.
 */
#include "engine/fast/BandPainter.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "common/FloatError.h"
#include "graph3d/TriangleRows.h"

namespace veltrane {

namespace {

// PaintRun, for every processor.
class TPlainRun {
 public:
  explicit TPlainRun(TFacetColour Colour) : colour_(Colour) {}
  // Pixels counts pixels, not bytes. PaintListed builds its run painter from a colour and calls it
  // with these two arguments, so TWideRun has to accept the same.
  void operator()(uint8_t* First, int32_t Pixels) const {
    PaintRun(First, Pixels, colour_.R, colour_.G, colour_.B);
  }

 private:
  TFacetColour colour_;
};

}  // namespace

void TBandPainter::StartPreparing(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                                  TCornerTable& Corners, TWorker& Worker) {
  // Sized before the worker starts: both threads then write elements by facet number, and a later
  // resize could move the storage under them.
  prepared_.resize(static_cast<size_t>(Count));
  spans_.resize(static_cast<size_t>(Count));
  preparing_.Start(Draw3D, Facets, Count, Corners, Worker,
                   [this] { PrepareChunks(/*Front=*/true, lanes_[1]); });
}

bool TBandPainter::FinishPreparing() {
  preparing_.Finish([this] { PrepareChunks(/*Front=*/false, lanes_[0]); });
  // Widened before multiplying. A picture of 1000 by 500 pixels allows 8 * 500,000 = 4,000,000 box
  // pixels, and exactly that many still passes.
  const int64_t picture =
      static_cast<int64_t>(preparing_.Draw3D->Width()) * preparing_.Draw3D->Height();
  return lanes_[0].Prepared && lanes_[1].Prepared &&
         lanes_[0].BoxPixels + lanes_[1].BoxPixels <= kOverdraw * picture;
}

void TBandPainter::AbandonPreparing() {
  preparing_.Abandon();
}

// A fault makes both threads stop soon: no chunk is handed out after it.
void TBandPainter::PrepareChunks(bool Front, TLane& Lane) {
  const TDraw3D& draw3D = *preparing_.Draw3D;
  const TFacetStore& facets = *preparing_.Facets;
  const TFacetShader shader(draw3D);
  // Gathered in locals and stored once at the end, which also overwrites what an earlier rendering
  // left in the lane.
  int64_t boxPixels = 0;
  bool prepared = true;
  preparing_.TakeChunks(Front, [&](int32_t First, int32_t Last) {
    // The fault ends here as a false result. The rest of the chunk keeps stale records, which is
    // harmless because FinishPreparing then returns false.
    try {
      for (int32_t facet = First; facet < Last; ++facet)
        PrepareOne(shader, draw3D, facets[facet], facet, *preparing_.Corners, boxPixels);
    } catch (const EFloatError&) {
      preparing_.Claims.Abandon();
      prepared = false;
    }
    return prepared;
  });
  Lane.BoxPixels = boxPixels;
  Lane.Prepared = prepared;
}

// The record is written once, with nothing read back from it: its line is
// usually held by the other core, which painted from it last, and a read
// (or a copy of a whole record built aside) waits for that line.
void TBandPainter::PrepareOne(const TFacetShader& Shader, const TDraw3D& Draw3D, const TFacet& F,
                              int32_t Facet, TCornerTable& Corners, int64_t& BoxPixels) {
  TPrepared& p = prepared_[Facet];
  p.Colour = Shader.Shade(F);
  const TCornerTable::TFacetCorners entries = Corners.FacetCorners(Facet);
  const TPixelPoint p0 = Corners.FacetPixel(entries, 0, F.Corner[0], Draw3D);
  const TPixelPoint p1 = Corners.FacetPixel(entries, 1, F.Corner[1], Draw3D);
  const TPixelPoint p2 = Corners.FacetPixel(entries, 2, F.Corner[2], Draw3D);
  const TPixelPoint p3 = Corners.FacetPixel(entries, 3, F.Corner[3], Draw3D);
  // The rows and columns of the triangles drawn.
  int32_t top = std::numeric_limits<int32_t>::max(), bottom = -1;
  int32_t left = std::numeric_limits<int32_t>::max(), right = -1;
  // Grows the box by one triangle, if it is drawn. When neither is, top stays at the maximum and
  // bottom at -1, an empty span that no band matches.
  const auto widen = [&](TPixelPoint A, TPixelPoint B, TPixelPoint C) {
    if (!IsDrawable(Draw3D, A, B, C)) return;
    top = std::min({top, A.y, B.y, C.y});
    bottom = std::max({bottom, A.y, B.y, C.y});
    left = std::min({left, A.x, B.x, C.x});
    right = std::max({right, A.x, B.x, C.x});
  };
  widen(p0, p1, p2);
  widen(p2, p3, p0);
  p.Corner[0] = p0;
  p.Corner[1] = p1;
  p.Corner[2] = p2;
  p.Corner[3] = p3;
  spans_[Facet] = {top, bottom, Facet};
  // Rows 10..30 and columns 5..14 add 21 * 10 = 210. Without the test, an undrawn facet would
  // multiply two hugely negative extents into a vast positive count.
  if (bottom >= top) BoxPixels += static_cast<int64_t>(bottom - top + 1) * (right - left + 1);
}

void TBandPainter::StartPainting(TDraw3D& Draw3D, const TFacetOrder& Order,
                                 TFacetColour Background) {
  const int32_t count = preparing_.Count;
  ordered_.resize(static_cast<size_t>(count));
  for (int32_t position = 0; position < count; ++position)
    ordered_[position] = spans_[Order.FacetAt(position)];
  // Position 0 is painted last, so its colour is the one to leave behind. It is taken now because
  // Order may change later.
  painting_.Last = count > 0 ? prepared_[Order.FacetAt(0)].Colour : TFacetColour{};
  painting_.Picture = &Draw3D;
  painting_.Background = Background;
  bands_.Start(kBandRows, Draw3D.Height());
  // Last, since the worker reads ordered_, painting_ and bands_ as soon as it runs.
  preparing_.Worker->Start([this] { PaintBands(lanes_[1]); });
}

void TBandPainter::FinishPainting() {
  PaintBands(lanes_[0]);
  preparing_.Worker->Wait();
  // With no facets the bands are still cleared, but the drawing colour stays untouched.
  if (preparing_.Count == 0) return;
  SetDrawingColour(*painting_.Picture, painting_.Last);
}

void TBandPainter::PaintBands(TLane& Lane) {
  TDraw3D& draw3D = *painting_.Picture;
  const TFacetColour background = painting_.Background;
  // A picture 200 rows high gives rows 0..79, 80..159 and 160..199.
  bands_.TakeBands([&](int32_t /*Band*/, int32_t Top, int32_t Bottom) {
    draw3D.ClearRows(Top, Bottom, background.R, background.G, background.B);
    PaintBand(draw3D, Lane, preparing_.Count, Top, Bottom);
  });
}

// Rows Top..Bottom - 1, from the farthest facet to the nearest.
void TBandPainter::PaintBand(TDraw3D& Draw3D, TLane& Lane, int32_t Count, int32_t Top,
                             int32_t Bottom) {
  // The facets that reach into the band, farthest first, their records
  // fetched while the rest of the order is looked through.
  Lane.Facets.clear();
  for (int32_t position = Count - 1; position >= 0; --position) {
    const TSpan& span = ordered_[position];
    // A span's Bottom is inclusive, the band's is not: band 80..159 skips spans ending at 79 or
    // starting at 160.
    if (span.Bottom < Top || span.Top >= Bottom) continue;
    __builtin_prefetch(&prepared_[span.Facet]);
    Lane.Facets.push_back(span.Facet);
  }
#ifdef VELTRANE_WIDE_RUNS
  if (wide_) {
    PaintListedWide(Draw3D, Lane, Top, Bottom);
    return;
  }
#endif
  PaintListed<TPlainRun>(Draw3D, Lane, Top, Bottom);
}

#ifdef VELTRANE_WIDE_RUNS
VELTRANE_WIDE_TARGET void TBandPainter::PaintListedWide(TDraw3D& Draw3D, TLane& Lane, int32_t Top,
                                                        int32_t Bottom) {
  PaintListed<TWideRun>(Draw3D, Lane, Top, Bottom);
}
#endif

// Inlined into its callers, so that the run painter's stores are too.
template <class TRunPainter>
[[gnu::always_inline]] inline void TBandPainter::PaintListed(TDraw3D& Draw3D, TLane& Lane,
                                                             int32_t Top, int32_t Bottom) {
  uint8_t* const bits = Draw3D.Bits();
  const size_t bytesPerLine = static_cast<size_t>(Draw3D.BytesPerLine());
  for (const int32_t facet : Lane.Facets) {
    const TPrepared& p = prepared_[facet];
    Lane.Rows.Trace(Draw3D, p.Corner[0], p.Corner[1], p.Corner[2], p.Corner[3]);
    const TRunPainter paint(p.Colour);
    Lane.Rows.ForEachRun([&](int32_t Y, int32_t Left, int32_t Right) {
      // Trace yields the whole facet, so rows of other bands are dropped here; the other thread
      // may be painting them. A facet on rows 70..90 gives 10 rows to the first band and 11 to the
      // second.
      if (Y < Top || Y >= Bottom) return;
      paint(bits + static_cast<size_t>(Y) * bytesPerLine + static_cast<size_t>(Left) * 3,
            Right - Left + 1);
    });
  }
}

}  // namespace veltrane
