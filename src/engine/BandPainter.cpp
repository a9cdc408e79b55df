#include "engine/BandPainter.h"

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
  void operator()(uint8_t* First, int32_t Pixels) const {
    PaintRun(First, Pixels, colour_.R, colour_.G, colour_.B);
  }

 private:
  TFacetColour colour_;
};

// Facets are taken in chunks this large: small enough that the threads end
// together, large enough that taking one costs nothing beside its work.
constexpr int32_t kChunk = 32;

}  // namespace

void TBandPainter::StartPreparing(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                                  TCornerTable& Corners, TWorker& Worker) {
  prepared_.resize(static_cast<size_t>(Count));
  spans_.resize(static_cast<size_t>(Count));
  claims_.Start();
  session_ = {&Draw3D, &Facets, &Corners, &Worker, Count, /*Preparing=*/true};
  Worker.Start([this] { PrepareChunks(/*Front=*/true, lanes_[1]); });
}

bool TBandPainter::FinishPreparing() {
  claims_.Close(session_.Count);
  PrepareChunks(/*Front=*/false, lanes_[0]);
  session_.Preparing = false;
  session_.Worker->Wait();
  const int64_t Picture =
      static_cast<int64_t>(session_.Draw3D->Width()) * session_.Draw3D->Height();
  return lanes_[0].Prepared && lanes_[1].Prepared &&
         lanes_[0].BoxPixels + lanes_[1].BoxPixels <= kOverdraw * Picture;
}

void TBandPainter::AbandonPreparing() {
  if (!session_.Preparing) return;
  claims_.Abandon();
  session_.Preparing = false;
  session_.Worker->Wait();
}

// A fault makes both threads stop soon: no chunk is handed out after it.
void TBandPainter::PrepareChunks(bool Front, TLane& Lane) {
  const TDraw3D& Draw3D = *session_.Draw3D;
  const TFacetStore& Facets = *session_.Facets;
  const TFacetShader Shader(Draw3D);
  int64_t BoxPixels = 0;
  bool Prepared = true;
  for (;;) {
    const TEntryClaims::TChunk Chunk =
        Front ? claims_.TakeFront(kChunk, session_.Count) : claims_.TakeBack(kChunk);
    if (Chunk.First == Chunk.Last) break;
    try {
      for (int32_t Facet = Chunk.First; Facet < Chunk.Last; ++Facet)
        PrepareOne(Shader, Draw3D, Facets[Facet], Facet, *session_.Corners, BoxPixels);
    } catch (const EFloatError&) {
      claims_.Abandon();
      Prepared = false;
      break;
    }
  }
  Lane.BoxPixels = BoxPixels;
  Lane.Prepared = Prepared;
}

// The record is written once, with nothing read back from it: its line is
// usually held by the other core, which painted from it last, and a read
// (or a copy of a whole record built aside) waits for that line.
void TBandPainter::PrepareOne(const TFacetShader& Shader, const TDraw3D& Draw3D, const TFacet& F,
                              int32_t Facet, TCornerTable& Corners, int64_t& BoxPixels) {
  TPrepared& P = prepared_[Facet];
  P.Colour = Shader.Shade(F);
  const TCornerTable::TFacetCorners Entries = Corners.FacetCorners(Facet);
  const TPixelPoint P0 = Corners.FacetPixel(Entries, 0, F.Corner[0], Draw3D);
  const TPixelPoint P1 = Corners.FacetPixel(Entries, 1, F.Corner[1], Draw3D);
  const TPixelPoint P2 = Corners.FacetPixel(Entries, 2, F.Corner[2], Draw3D);
  const TPixelPoint P3 = Corners.FacetPixel(Entries, 3, F.Corner[3], Draw3D);
  // The rows and columns of the triangles drawn.
  int32_t Top = std::numeric_limits<int32_t>::max(), Bottom = -1;
  int32_t Left = std::numeric_limits<int32_t>::max(), Right = -1;
  const auto Widen = [&](TPixelPoint A, TPixelPoint B, TPixelPoint C) {
    if (!IsDrawable(Draw3D, A, B, C)) return;
    Top = std::min({Top, A.y, B.y, C.y});
    Bottom = std::max({Bottom, A.y, B.y, C.y});
    Left = std::min({Left, A.x, B.x, C.x});
    Right = std::max({Right, A.x, B.x, C.x});
  };
  Widen(P0, P1, P2);
  Widen(P2, P3, P0);
  P.Corner[0] = P0;
  P.Corner[1] = P1;
  P.Corner[2] = P2;
  P.Corner[3] = P3;
  spans_[Facet] = {Top, Bottom, Facet};
  if (Bottom >= Top) BoxPixels += static_cast<int64_t>(Bottom - Top + 1) * (Right - Left + 1);
}

void TBandPainter::StartPainting(TDraw3D& Draw3D, const TFacetOrder& Order,
                                 TFacetColour Background) {
  const int32_t Count = session_.Count;
  ordered_.resize(static_cast<size_t>(Count));
  for (int32_t Position = 0; Position < Count; ++Position)
    ordered_[Position] = spans_[Order.FacetAt(Position)];
  session_.Last = Count > 0 ? prepared_[Order.FacetAt(0)].Colour : TFacetColour{};
  session_.Picture = &Draw3D;
  session_.Background = Background;
  next_.store(0, std::memory_order_relaxed);
  session_.Worker->Start([this] { PaintBands(lanes_[1]); });
}

void TBandPainter::FinishPainting() {
  PaintBands(lanes_[0]);
  session_.Worker->Wait();
  if (session_.Count == 0) return;
  TDraw3D& Draw3D = *session_.Picture;
  Draw3D.ColorR = session_.Last.R;
  Draw3D.ColorG = session_.Last.G;
  Draw3D.ColorB = session_.Last.B;
}

void TBandPainter::PaintBands(TLane& Lane) {
  TDraw3D& Draw3D = *session_.Picture;
  const TFacetColour Background = session_.Background;
  const int32_t Height = Draw3D.Height();
  for (;;) {
    const int32_t Top = next_.fetch_add(kBandRows, std::memory_order_relaxed);
    if (Top >= Height) return;
    const int32_t Bottom = std::min(Height, Top + kBandRows);
    Draw3D.ClearRows(Top, Bottom, Background.R, Background.G, Background.B);
    PaintBand(Draw3D, Lane, session_.Count, Top, Bottom);
  }
}

// Rows Top..Bottom - 1, from the farthest facet to the nearest.
void TBandPainter::PaintBand(TDraw3D& Draw3D, TLane& Lane, int32_t Count, int32_t Top,
                             int32_t Bottom) {
  // The facets that reach into the band, farthest first, their records
  // fetched while the rest of the order is looked through.
  Lane.Facets.clear();
  for (int32_t Position = Count - 1; Position >= 0; --Position) {
    const TSpan& Span = ordered_[Position];
    if (Span.Bottom < Top || Span.Top >= Bottom) continue;
    __builtin_prefetch(&prepared_[Span.Facet]);
    Lane.Facets.push_back(Span.Facet);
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
  uint8_t* const Bits = Draw3D.Bits();
  const size_t BytesPerLine = static_cast<size_t>(Draw3D.BytesPerLine());
  for (const int32_t Facet : Lane.Facets) {
    const TPrepared& P = prepared_[Facet];
    Lane.Rows.Trace(Draw3D, P.Corner[0], P.Corner[1], P.Corner[2], P.Corner[3]);
    const TRunPainter Paint(P.Colour);
    Lane.Rows.ForEachRun([&](int32_t Y, int32_t Left, int32_t Right) {
      if (Y < Top || Y >= Bottom) return;
      Paint(Bits + static_cast<size_t>(Y) * BytesPerLine + static_cast<size_t>(Left) * 3,
            Right - Left + 1);
    });
  }
}

}  // namespace veltrane
