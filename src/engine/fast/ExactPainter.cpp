#include "engine/fast/ExactPainter.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "common/FloatError.h"
#include "engine/fast/BandNearness.h"
#include "graph3d/Nearness.h"

namespace veltrane {

namespace {

// A band's nearnesses and colours take about this much, in rows of the
// picture, within these bounds: half of a core's second-level cache on
// common processors, leaving room for the runs and the picture's rows that
// pass through, and for a thread that shares the core.
constexpr size_t kBandBytes = size_t{256} << 10;
constexpr int32_t kFewestBandRows = 8;
constexpr int32_t kMostBandRows = 64;

// A picture of this many bytes or more is written around the caches, which
// it would only fill to no use: it is read once the rendering is over, if
// at all, and no sooner than the last of it is written.
constexpr size_t kStreamedPicture = size_t{8} << 20;

bool Streamed(const TDraw3D& Draw3D) {
  return static_cast<size_t>(Draw3D.BytesPerLine()) * static_cast<size_t>(Draw3D.Height()) >=
         kStreamedPicture;
}

// Asks for the cache lines of a record, which may span three.
template <class TRecord>
void Prefetch(const TRecord& Record) {
  const auto* const bytes = reinterpret_cast<const char*>(&Record);
  for (size_t at = 0; at < sizeof(TRecord); at += 64)
    __builtin_prefetch(bytes + at);
  __builtin_prefetch(bytes + sizeof(TRecord) - 1);
}

}  // namespace

void TExactPainter::Start(const TPaintContext& Context) {
  context_ = Context;
  context_.Corners->KeepSights(true);
  wide_ = context_.WideLoops;
  const TDraw3D& draw3D = *context_.Draw3D;
  shader_.emplace(draw3D);
  // The records stay, to be written over: every facet below
  // prepared_before_ is prepared again before a pass reads it.
  prepared_before_ = 0;
  for (TPreparer& preparer : preparers_)
    preparer.Used = 0;
  width_ = draw3D.Width();
  const auto width = static_cast<size_t>(width_);
  band_rows_ = static_cast<int32_t>(
      std::clamp(kBandBytes / (width * (sizeof(TNearness) + sizeof(TPackedColour))),
                 size_t{kFewestBandRows}, size_t{kMostBandRows}));
  // Every nearness is nothing between bands (ResolveRows): a buffer is set
  // so when it is made.
  const size_t pixels = static_cast<size_t>(band_rows_) * width + kNearnessPadding;
  for (TLane& lane : lanes_) {
    if (lane.Nearest.size() != pixels) lane.Nearest.assign(pixels, kNothingNear);
    lane.Colours.resize(pixels);
  }
}

void TExactPainter::Release() {
  shader_.reset();
  std::vector<TPrepared>().swap(prepared_);
  for (TPart& part : parts_)
    part = TPart{};
  for (TPreparer& preparer : preparers_) {
    std::vector<TRowRun>().swap(preparer.Runs);
    preparer.Used = 0;
  }
  prepared_before_ = 0;
  for (TLane& lane : lanes_) {
    std::vector<TNearness>().swap(lane.Nearest);
    std::vector<TPackedColour>().swap(lane.Colours);
  }
}

void TExactPainter::StartPreparing(int32_t Count) {
  if (prepared_.size() < static_cast<size_t>(Count)) prepared_.resize(Count);
  preparing_.Start(*context_.Draw3D, *context_.Facets, Count, *context_.Corners, *context_.Worker,
                   [this] { PrepareChunks(/*Front=*/true); });
}

void TExactPainter::FinishPreparing() {
  preparing_.Finish([this] { PrepareChunks(/*Front=*/false); });
  prepared_before_ = std::max(prepared_before_, preparing_.Count);
}

void TExactPainter::AbandonPreparing() {
  preparing_.Abandon();
}

void TExactPainter::PrepareChunks(bool Front) {
  preparing_.TakeChunks(Front, [this, Front](int32_t First, int32_t Last) {
    for (int32_t facet = First; facet < Last; ++facet) {
      try {
        PrepareOne(*preparing_.Draw3D, (*preparing_.Facets)[facet], facet, *preparing_.Corners,
                   Front ? 1 : 0);
      } catch (const EFloatError&) {
        // Noted in its stage; the pass that draws it raises the fault again.
      }
    }
    return true;
  });
}

bool TExactPainter::PrepareNew(int32_t Count) {
  PrepareRest(*context_.Draw3D, *context_.Facets, Count, *context_.Corners);
  return std::all_of(prepared_.begin(), prepared_.begin() + Count,
                     [](const TPrepared& P) { return P.Stage == TStage::Done; });
}

void TExactPainter::PrepareRest(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                                TCornerTable& Corners) {
  if (prepared_.size() < static_cast<size_t>(Count)) prepared_.resize(Count);
  for (; prepared_before_ < Count; ++prepared_before_) {
    try {
      PrepareOne(Draw3D, Facets[prepared_before_], prepared_before_, Corners);
    } catch (const EFloatError&) {
      // Noted in its stage; the pass that draws it raises the fault again.
    }
  }
}

// DrawFacet's steps in its order; the stage tells how far they came. It
// writes the facet's record alone, so two threads may prepare two facets.
void TExactPainter::PrepareOne(const TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
                               TCornerTable& Corners, int32_t Preparer) {
  TPrepared& p = prepared_[Facet];
  p.Stage = TStage::Colour;
  p.Colour = shader_->Shade(F);
  p.Stage = TStage::FirstCorners;
  const TCornerTable::TFacetCorners entries = Corners.FacetCorners(Facet);
  TCorners known;
  known.Table = &Corners;
  known.Entries = entries;
  for (int k = 0; k < 3; ++k)
    known.Pixel[k] = Corners.FacetPixel(entries, k, F.Corner[k], Draw3D);
  SetTriangle(Draw3D, p.Triangle[0], F, known, {0, 1, 2}, Preparer);
  p.Stage = TStage::LastCorner;
  known.Pixel[3] = Corners.FacetPixel(entries, 3, F.Corner[3], Draw3D);
  SetTriangle(Draw3D, p.Triangle[1], F, known, {2, 3, 0}, Preparer);
  p.Stage = TStage::Done;
}

void TExactPainter::SetTriangle(const TDraw3D& Draw3D, TTriangle& T, const TFacet& F,
                                TCorners& Known, const int (&Corner)[3], int32_t Preparer) {
  const TPixelPoint a = Known.Pixel[Corner[0]], b = Known.Pixel[Corner[1]],
                    c = Known.Pixel[Corner[2]];
  if (!IsDrawable(Draw3D, a, b, c)) {
    T.Top = 0;
    T.Bottom = -1;
    return;
  }
  for (const int k : Corner) {
    if (Known.Sighted[k]) continue;
    const TSightPoint* const kept =
        Known.Entries[k] != TCornerTable::kNone ? Known.Table->Sight(Known.Entries[k]) : nullptr;
    Known.Sight[k] = kept != nullptr ? *kept : SightPoint(Draw3D, F.Corner[k]);
    Known.Sighted[k] = true;
  }
  T.Plane = TDepthPlane(Known.Sight[Corner[0]], Known.Sight[Corner[1]], Known.Sight[Corner[2]], a);
  TPreparer& preparer = preparers_[Preparer];
  TTriangleRows& rows = preparer.Tracer;
  rows.Trace(a, b, c);
  T.First = static_cast<int32_t>(preparer.Used);
  T.Preparer = Preparer;
  T.Top = rows.Top();
  T.Bottom = rows.Bottom();
  T.Left = std::min({a.x, b.x, c.x});
  T.Right = std::max({a.x, b.x, c.x});
  // The runs grow over those of the last rendering, written before read.
  preparer.Used += static_cast<size_t>(T.Bottom - T.Top + 1);
  if (preparer.Runs.size() < preparer.Used)
    preparer.Runs.resize(std::max(preparer.Used, 2 * preparer.Runs.size()));
  TRowRun* const runs = preparer.Runs.data() + T.First;
  for (int32_t y = T.Top; y <= T.Bottom; ++y)
    runs[y - T.Top] = {rows.Left(y), rows.Right(y)};
}

// The pass's facets come in the order's positions, which scatter them over
// the records: each is fetched a few facets ahead, as the two threads that
// prepared them left them in their own caches.
void TExactPainter::ListPart(TPart& Part, const TFacetOrder& Order, int32_t From, int32_t To,
                             int32_t Height) const {
  const int32_t bands = (Height + band_rows_ - 1) / band_rows_;
  Part.First.assign(static_cast<size_t>(bands) + 1, 0);
  Part.Left.assign(static_cast<size_t>(bands), std::numeric_limits<int32_t>::max());
  Part.Right.assign(static_cast<size_t>(bands), -1);
  Part.Pass.clear();
  Part.Faulting = -1;
  const auto list = [this, &Part](const TTriangle& T, TFacetColour Colour) {
    if (T.Bottom < T.Top) return;
    const TPainted& painted =
        Part.Pass.emplace_back(TPainted{T, Colour, T.Top / band_rows_, T.Bottom / band_rows_});
    for (int32_t b = painted.FirstBand; b <= painted.LastBand; ++b) {
      ++Part.First[b + 1];
      Part.Left[b] = std::min(Part.Left[b], T.Left);
      Part.Right[b] = std::max(Part.Right[b], T.Right);
    }
  };
  constexpr int32_t kAhead = 16;
  for (int32_t position = To - 1; position >= From; --position) {
    if (position - kAhead >= From) Prefetch(prepared_[Order.FacetAt(position - kAhead)]);
    const TPrepared& p = prepared_[Order.FacetAt(position)];
    if (p.Stage == TStage::Colour || p.Stage == TStage::FirstCorners) {
      Part.Faulting = position;
      break;
    }
    list(p.Triangle[0], p.Colour);
    if (p.Stage == TStage::LastCorner) {
      Part.Faulting = position;
      break;
    }
    list(p.Triangle[1], p.Colour);
  }
  ListBands(Part);
}

void TExactPainter::ListBands(TPart& Part) {
  const auto bands = static_cast<int32_t>(Part.Left.size());
  for (int32_t b = 0; b < bands; ++b)
    Part.First[b + 1] += Part.First[b];
  Part.List.resize(static_cast<size_t>(Part.First[bands]));
  Part.Next.assign(Part.First.begin(), Part.First.end() - 1);
  for (int32_t position = 0; position < static_cast<int32_t>(Part.Pass.size()); ++position) {
    const TPainted& painted = Part.Pass[position];
    for (int32_t b = painted.FirstBand; b <= painted.LastBand; ++b)
      Part.List[Part.Next[b]++] = position;
  }
}

// The two threads list the two parts; the second part is painted after the
// first, and only when no facet of the first faults.
void TExactPainter::PaintPass(int32_t Count, const TFacetColour* Background,
                              const std::function<void()>& Beside) {
  TDraw3D& draw3D = *context_.Draw3D;
  const TFacetStore& facets = *context_.Facets;
  const TFacetOrder& order = *context_.Order;
  TCornerTable& corners = *context_.Corners;
  TWorker& worker = *context_.Worker;
  PrepareRest(draw3D, facets, Count, corners);
  const int32_t height = draw3D.Height();
  const int32_t split = Count / 2;
  {
    TWorkerJob farther(worker, [&] { ListPart(parts_[0], order, split, Count, height); });
    ListPart(parts_[1], order, 0, split, height);
    farther.Wait();
  }
  const int32_t faulting = parts_[PartsPainted() - 1].Faulting;
  SetColourFields(draw3D, order, Count, faulting);
  // Beside may move the store and the order: the facet that faults is
  // taken from them first.
  const int32_t facet = faulting >= 0 ? order.FacetAt(faulting) : -1;
  const std::optional<TFacet> faults =
      facet >= 0 ? std::optional<TFacet>(facets[facet]) : std::nullopt;
  bands_.Start(band_rows_, height);
  {
    TWorkerJob second(worker, [&] { PaintBands(draw3D, lanes_[1], Background); });
    if (Beside) Beside();
    PaintBands(draw3D, lanes_[0], Background);
    second.Wait();
  }
  if (faults) PrepareOne(draw3D, *faults, facet, corners);  // raises its fault again
}

// The fields hold the colour of the last facet shaded: the one whose
// drawing faults, unless its shading does.
void TExactPainter::SetColourFields(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count,
                                    int32_t Faulting) const {
  int32_t last = Faulting < 0 ? 0 : Faulting;
  if (Faulting >= 0 && prepared_[Order.FacetAt(Faulting)].Stage == TStage::Colour) ++last;
  if (last >= Count) return;
  SetDrawingColour(Draw3D, prepared_[Order.FacetAt(last)].Colour);
}

void TExactPainter::PaintBands(TDraw3D& Draw3D, TLane& Lane, const TFacetColour* Background) {
  bands_.TakeBands([&](int32_t Band, int32_t Top, int32_t Bottom) {
    PaintBand(Draw3D, Lane, Band, Top, Bottom, Background);
  });
}

// Rows Top..Bottom - 1: the triangles that reach them, in the pass's order,
// then the picture's rows, cleared to Background when one is given.
void TExactPainter::PaintBand(TDraw3D& Draw3D, TLane& Lane, int32_t Band, int32_t Top,
                              int32_t Bottom, const TFacetColour* Background) {
  int32_t left = std::numeric_limits<int32_t>::max();
  int32_t right = -1;
  const int32_t parts = PartsPainted();
  for (int32_t p = 0; p < parts; ++p) {
    left = std::min(left, parts_[p].Left[Band]);
    right = std::max(right, parts_[p].Right[Band]);
  }
  if (right < left && Background == nullptr) return;
  for (int32_t p = 0; p < parts; ++p)
    PaintPart(Lane, parts_[p], Band, Top, Bottom);
  ResolveRows(Bottom - Top, left, right, BandRows(Lane, 0),
              {.Line = Draw3D.ScanLine(Top),
               .LineStride = Draw3D.BytesPerLine(),
               .Columns = Draw3D.Width(),
               .Stream = Streamed(Draw3D)},
              Background, wide_);
}

// The runs of a triangle lie where its preparer traced them: they are
// fetched two triangles ahead.
void TExactPainter::PaintPart(TLane& Lane, const TPart& Part, int32_t Band, int32_t Top,
                              int32_t Bottom) const {
  constexpr int32_t kAhead = 2;
  const int32_t end = Part.First[Band + 1];
  for (int32_t k = Part.First[Band]; k < end; ++k) {
    if (k + kAhead < end) {
      const TTriangle& ahead = Part.Pass[Part.List[k + kAhead]].Triangle;
      __builtin_prefetch(RunsOf(ahead) + std::max(0, Top - ahead.Top));
    }
    const TPainted& painted = Part.Pass[Part.List[k]];
    PaintTriangle(Lane, painted.Triangle, painted.Colour, Top, Bottom);
  }
}

void TExactPainter::PaintTriangle(TLane& Lane, const TTriangle& T, TFacetColour Colour, int32_t Top,
                                  int32_t Bottom) const {
  const int32_t first = std::max(T.Top, Top);
  const int32_t last = std::min(T.Bottom, Bottom - 1);
  if (first > last) return;
  PaintRows(T.Plane, RunsOf(T) + (first - T.Top), first, last, BandRows(Lane, first - Top), Colour,
            wide_);
}

}  // namespace veltrane
