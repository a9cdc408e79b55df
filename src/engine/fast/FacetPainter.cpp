#include "engine/fast/FacetPainter.h"

#include <algorithm>
#include <limits>

#include "common/FloatError.h"

namespace veltrane {

void TFacetPainter::Start(const TDraw3D& Draw3D, bool KeepRuns) {
  // A run's row and first pixel are held in 16 bits and the coverage of a
  // row in one mask: a larger raster draws every facet the first-time way.
  keep_runs_ = KeepRuns && Draw3D.Width() <= TPixelCoverage::kMaxWidth &&
               Draw3D.Height() <= std::numeric_limits<uint16_t>::max();
  shader_.emplace(Draw3D);
  kept_.clear();
  for (TLane& lane : lanes_) {
    lane.Runs.clear();
    lane.RowPixels.assign(static_cast<size_t>(Draw3D.Height()), 0);
  }
  kept_before_ = 0;
}

void TFacetPainter::DrawPass(TDraw3D& Draw3D, const TFacetStore& Facets, const TFacetOrder& Order,
                             int32_t Count, TCornerTable& Corners) {
  if (keep_runs_ && kept_.size() < static_cast<size_t>(Count)) kept_.resize(Count);
  for (int32_t position = Count - 1; position >= 0; --position) {
    const int32_t facet = Order.FacetAt(position);
    if (keep_runs_ && kept_[facet].Ready) {
      DrawAgain(Draw3D, kept_[facet]);
    } else {
      DrawFirstTime(Draw3D, Facets[facet], facet, Corners);
    }
  }
}

// Both triangles have the facet's colour, so their rows are painted as one
// union. Only a fault in corner 3's pixel must find the first triangle
// painted and the second not: it is painted on the way out.
void TFacetPainter::DrawFirstTime(TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
                                  TCornerTable& Corners) {
  const TFacetColour colour = shader_->Shade(F);
  SetDrawingColour(Draw3D, colour);

  const TCornerTable::TFacetCorners entries = Corners.FacetCorners(Facet);
  const TPixelPoint p0 = Corners.FacetPixel(entries, 0, F.Corner[0], Draw3D);
  const TPixelPoint p1 = Corners.FacetPixel(entries, 1, F.Corner[1], Draw3D);
  const TPixelPoint p2 = Corners.FacetPixel(entries, 2, F.Corner[2], Draw3D);
  TLane& lane = lanes_[0];
  TPixelPoint p3;
  try {
    p3 = Corners.FacetPixel(entries, 3, F.Corner[3], Draw3D);
  } catch (const EFloatError&) {
    lane.Rows.TraceFirst(Draw3D, p0, p1, p2);
    PaintTraced(Draw3D, lane, colour);
    throw;
  }
  lane.Rows.Trace(Draw3D, p0, p1, p2, p3);
  PaintTraced(Draw3D, lane, colour);
  if (keep_runs_) Keep(lane, Facet, colour);
}

void TFacetPainter::PaintTraced(TDraw3D& Draw3D, const TLane& Lane, TFacetColour Colour) {
  uint8_t* const bits = Draw3D.Bits();
  const int32_t bytesPerLine = Draw3D.BytesPerLine();
  Lane.Rows.ForEachRun([&](int32_t Y, int32_t Left, int32_t Right) {
    PaintRun(bits + static_cast<size_t>(Y) * bytesPerLine + static_cast<size_t>(Left) * 3,
             Right - Left + 1, Colour.R, Colour.G, Colour.B);
  });
}

bool TFacetPainter::KeepNew(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                            TCornerTable& Corners) {
  if (kept_.size() < static_cast<size_t>(Count)) kept_.resize(Count);
  for (; kept_before_ < Count; ++kept_before_) {
    if (kept_[kept_before_].Ready) continue;
    try {
      KeepOne(lanes_[0], Draw3D, Facets[kept_before_], kept_before_, Corners);
    } catch (const EFloatError&) {
      return false;
    }
  }
  return true;
}

void TFacetPainter::KeepAll(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                            TCornerTable& Corners, TWorker& Worker) {
  if (!keep_runs_) return;
  if (kept_.size() < static_cast<size_t>(Count)) kept_.resize(Count);
  const int32_t split = Count / 2;
  TWorkerJob second(Worker, [&] { KeepRange(1, Draw3D, Facets, split, Count, Corners); });
  KeepRange(0, Draw3D, Facets, 0, split, Corners);
  second.Wait();
}

void TFacetPainter::KeepRange(int Lane, const TDraw3D& Draw3D, const TFacetStore& Facets,
                              int32_t First, int32_t Last, TCornerTable& Corners) {
  for (int32_t facet = First; facet < Last; ++facet) {
    if (kept_[facet].Ready) continue;
    try {
      KeepOne(lanes_[Lane], Draw3D, Facets[facet], facet, Corners);
    } catch (const EFloatError&) {
      // Drawn the first-time way, where the fault is raised in its turn.
    }
  }
}

// DrawFirstTime's steps without the painting.
void TFacetPainter::KeepOne(TLane& Lane, const TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
                            TCornerTable& Corners) {
  const TFacetColour colour = shader_->Shade(F);
  const TCornerTable::TFacetCorners entries = Corners.FacetCorners(Facet);
  const TPixelPoint p0 = Corners.FacetPixel(entries, 0, F.Corner[0], Draw3D);
  const TPixelPoint p1 = Corners.FacetPixel(entries, 1, F.Corner[1], Draw3D);
  const TPixelPoint p2 = Corners.FacetPixel(entries, 2, F.Corner[2], Draw3D);
  const TPixelPoint p3 = Corners.FacetPixel(entries, 3, F.Corner[3], Draw3D);
  Lane.Rows.Trace(Draw3D, p0, p1, p2, p3);
  Keep(Lane, Facet, colour);
}

void TFacetPainter::DrawAgain(TDraw3D& Draw3D, const TKept& Kept) const {
  SetDrawingColour(Draw3D, Kept.Colour);
  uint8_t* const bits = Draw3D.Bits();
  const size_t bytesPerLine = static_cast<size_t>(Draw3D.BytesPerLine());
  const TRun* run = lanes_[Kept.Lane].Runs.data() + Kept.FirstRun;
  for (const TRun* const end = run + Kept.Runs; run != end; ++run)
    PaintRun(bits + run->Y * bytesPerLine + run->Left * size_t{3},
             static_cast<int32_t>(run->Pixels), Kept.Colour.R, Kept.Colour.G, Kept.Colour.B);
}

void TFacetPainter::Keep(TLane& Lane, int32_t Facet, TFacetColour Colour) {
  TKept& kept = kept_[Facet];
  kept.FirstRun = static_cast<uint32_t>(Lane.Runs.size());
  kept.Colour = Colour;
  kept.Lane = static_cast<uint8_t>(&Lane - lanes_);
  kept.Pixels = 0;
  Lane.Rows.ForEachRun([&](int32_t Y, int32_t Left, int32_t Right) {
    Lane.Runs.push_back({static_cast<uint16_t>(Y), static_cast<uint16_t>(Left),
                         static_cast<uint32_t>(Right - Left + 1)});
    Lane.RowPixels[Y] += static_cast<uint32_t>(Right - Left + 1);
    kept.Pixels += static_cast<uint32_t>(Right - Left + 1);
  });
  kept.Runs = static_cast<uint32_t>(Lane.Runs.size()) - kept.FirstRun;
  kept.Ready = true;
}

int64_t TFacetPainter::KeptPixels(const TFacetOrder& Order, int32_t Count) const {
  if (!keep_runs_ || kept_.size() < static_cast<size_t>(Count)) return -1;
  int64_t pixels = 0;
  for (int32_t position = 0; position < Count; ++position) {
    const TKept& kept = kept_[Order.FacetAt(position)];
    if (!kept.Ready) return -1;
    pixels += kept.Pixels;
  }
  return pixels;
}

// A facet's runs go down the rows, so those above Middle come first.
template <class TRunSink>
void TFacetPainter::ForRunsInHalf(const TKept& Kept, bool Above, int32_t Middle,
                                  TRunSink&& Run) const {
  const TRun* const first = RunsOf(Kept);
  const TRun* const end = first + Kept.Runs;
  if (Above) {
    for (const TRun* r = first; r != end && r->Y < Middle; ++r)
      Run(*r);
  } else {
    for (const TRun* r = end; r != first && r[-1].Y >= Middle; --r)
      Run(r[-1]);
  }
}

// The facets come in depth order and their runs lie in the order they were
// kept, so each facet's runs start where the cache has nothing: they are
// fetched a few facets ahead, Step being the direction of the pass.
void TFacetPainter::FetchAhead(const TFacetOrder& Order, int32_t Count, int32_t Position,
                               int32_t Step, bool Above) const {
  constexpr int32_t kAhead = 6;
  const int32_t coming = Position + kAhead * Step;
  if (coming < 0 || coming >= Count) return;
  const TKept& kept = kept_[Order.FacetAt(coming)];
  if (kept.Runs > 0) __builtin_prefetch(Above ? RunsOf(kept) : RunsOf(kept) + (kept.Runs - 1));
  const int32_t later = coming + kAhead * Step;
  if (later >= 0 && later < Count) __builtin_prefetch(&kept_[Order.FacetAt(later)]);
}

void TFacetPainter::PaintFarthestFirst(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count,
                                       bool Above, int32_t Middle) const {
  uint8_t* const bits = Draw3D.Bits();
  const size_t bytesPerLine = static_cast<size_t>(Draw3D.BytesPerLine());
  for (int32_t position = Count - 1; position >= 0; --position) {
    FetchAhead(Order, Count, position, -1, Above);
    const TKept& kept = kept_[Order.FacetAt(position)];
    ForRunsInHalf(kept, Above, Middle, [&](const TRun& Run) {
      PaintRun(bits + Run.Y * bytesPerLine + Run.Left * size_t{3}, static_cast<int32_t>(Run.Pixels),
               kept.Colour.R, kept.Colour.G, kept.Colour.B);
    });
  }
}

// Once every pixel of the half is covered, the facets left are all hidden.
void TFacetPainter::PaintNearestFirst(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count,
                                      bool Above, int32_t Middle) {
  const int32_t top = Above ? 0 : Middle;
  const int32_t bottom = Above ? Middle : Draw3D.Height();
  coverage_.ClearRows(top, bottom);
  int64_t uncovered = static_cast<int64_t>(bottom - top) * Draw3D.Width();
  uint8_t* const bits = Draw3D.Bits();
  const size_t bytesPerLine = static_cast<size_t>(Draw3D.BytesPerLine());
  for (int32_t position = 0; position < Count && uncovered > 0; ++position) {
    FetchAhead(Order, Count, position, +1, Above);
    TKept& kept = kept_[Order.FacetAt(position)];
    if (kept.Hidden) continue;
    const int64_t before = uncovered;
    ForRunsInHalf(kept, Above, Middle, [&](const TRun& Run) {
      uint8_t* const line = bits + Run.Y * bytesPerLine;
      uncovered -= coverage_.Cover(Run.Y, Run.Left, Run.Left + static_cast<int32_t>(Run.Pixels) - 1,
                                   [&](int32_t X, int32_t Pixels) {
                                     PaintRun(line + X * size_t{3}, Pixels, kept.Colour.R,
                                              kept.Colour.G, kept.Colour.B);
                                   });
    });
    (Above ? kept.HiddenAbove : kept.HiddenBelow) = uncovered == before;
  }
}

// A facet that painted nothing had all its pixels covered by the facets
// before it. When each of those is strictly nearer, every later sort puts
// them before it again, and they (or, where they are hidden in turn, the
// facets that hide them) cover its pixels again: it can never show. The
// facets that a part of the pass never reached, once all its pixels were
// covered, are left as they are.
void TFacetPainter::HideForGood(const TFacetOrder& Order, int32_t Count) {
  double nearest = 0, farthest = 0;  // of positions 0..position - 1
  for (int32_t position = 0; position < Count; ++position) {
    const double depth = Order.DepthAt(position);
    TKept& kept = kept_[Order.FacetAt(position)];
    if (position > 0 && kept.HiddenAbove && kept.HiddenBelow &&
        (farthest < depth || nearest > depth))
      kept.Hidden = true;
    kept.HiddenAbove = kept.HiddenBelow = false;
    nearest = position == 0 ? depth : std::min(nearest, depth);
    farthest = position == 0 ? depth : std::max(farthest, depth);
  }
}

int32_t TFacetPainter::MiddleRow(int32_t Height) const {
  uint64_t total = 0;
  for (const TLane& lane : lanes_)
    for (const uint32_t pixels : lane.RowPixels)
      total += pixels;
  uint64_t above = 0;
  for (int32_t y = 0; y < Height; ++y) {
    for (const TLane& lane : lanes_)
      above += lane.RowPixels[y];
    if (2 * above >= total) return y + 1;
  }
  return Height;
}

void TFacetPainter::DrawPassSplit(TDraw3D& Draw3D, const TFacetStore& Facets,
                                  const TFacetOrder& Order, int32_t Count, TCornerTable& Corners,
                                  TWorker& Worker) {
  const int64_t pixels = Count == 0 ? -1 : KeptPixels(Order, Count);
  if (pixels < 0) {
    DrawPass(Draw3D, Facets, Order, Count, Corners);
    return;
  }
  // Painting the farthest first costs a write per pixel of every run, the
  // nearest first a coverage test per run and a write per pixel shown: the
  // latter wins once the runs cover the picture many times over.
  const int64_t picture = static_cast<int64_t>(Draw3D.Width()) * Draw3D.Height();
  const bool nearestFirst = pixels > kOverdrawForNearestFirst * picture;
  // Sized only for a pass that uses it: most renderings never do.
  if (nearestFirst) coverage_.Resize(Draw3D.Width(), Draw3D.Height());
  const auto paint = [&](bool Above, int32_t Middle) {
    if (nearestFirst) {
      PaintNearestFirst(Draw3D, Order, Count, Above, Middle);
    } else {
      PaintFarthestFirst(Draw3D, Order, Count, Above, Middle);
    }
  };
  // A run lies within one row, so a row boundary splits the runs cleanly.
  const int32_t middle = MiddleRow(Draw3D.Height());
  TWorkerJob below(Worker, [&] { paint(/*Above=*/false, middle); });
  paint(/*Above=*/true, middle);
  below.Wait();
  if (nearestFirst) HideForGood(Order, Count);
  // The colour fields end as the last facet of the pass leaves them.
  SetDrawingColour(Draw3D, kept_[Order.FacetAt(0)].Colour);
}

}  // namespace veltrane
