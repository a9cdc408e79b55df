#include "engine/FacetPainter.h"

#include <algorithm>
#include <limits>

#include "common/FloatError.h"

namespace veltrane {

void TFacetPainter::Start(const TDraw3D& Draw3D, bool KeepRuns) {
  // A run's row and first pixel are held in 16 bits and the coverage of a
  // row in one mask: a larger raster draws every facet the first-time way.
  keep_runs_ = KeepRuns && Draw3D.Width() <= TPixelCoverage::kMaxWidth &&
               Draw3D.Height() <= std::numeric_limits<uint16_t>::max();
  if (keep_runs_) coverage_.Resize(Draw3D.Width(), Draw3D.Height());
  shader_.emplace(Draw3D);
  kept_.clear();
  for (TLane& Lane : lanes_) {
    Lane.Runs.clear();
    Lane.RowPixels.assign(static_cast<size_t>(Draw3D.Height()), 0);
  }
  kept_before_ = 0;
}

void TFacetPainter::DrawPass(TDraw3D& Draw3D, const TFacetStore& Facets, const TFacetOrder& Order,
                             int32_t Count, TCornerTable& Corners) {
  if (keep_runs_ && kept_.size() < static_cast<size_t>(Count)) kept_.resize(Count);
  for (int32_t Position = Count - 1; Position >= 0; --Position) {
    const int32_t Facet = Order.FacetAt(Position);
    if (keep_runs_ && kept_[Facet].Ready) {
      DrawAgain(Draw3D, kept_[Facet]);
    } else {
      DrawFirstTime(Draw3D, Facets[Facet], Facet, Corners);
    }
  }
}

// Both triangles have the facet's colour, so their rows are painted as one
// union. Only a fault in corner 3's pixel must find the first triangle
// painted and the second not: it is painted on the way out.
void TFacetPainter::DrawFirstTime(TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
                                  TCornerTable& Corners) {
  const TFacetColour Colour = shader_->Shade(F);
  Draw3D.ColorR = Colour.R;
  Draw3D.ColorG = Colour.G;
  Draw3D.ColorB = Colour.B;

  const TCornerTable::TFacetCorners Entries = Corners.FacetCorners(Facet);
  const TPixelPoint P0 = Corners.FacetPixel(Entries, 0, F.Corner[0], Draw3D);
  const TPixelPoint P1 = Corners.FacetPixel(Entries, 1, F.Corner[1], Draw3D);
  const TPixelPoint P2 = Corners.FacetPixel(Entries, 2, F.Corner[2], Draw3D);
  TLane& Lane = lanes_[0];
  TPixelPoint P3;
  try {
    P3 = Corners.FacetPixel(Entries, 3, F.Corner[3], Draw3D);
  } catch (const EFloatError&) {
    Lane.Rows.TraceFirst(Draw3D, P0, P1, P2);
    PaintTraced(Draw3D, Lane, Colour);
    throw;
  }
  Lane.Rows.Trace(Draw3D, P0, P1, P2, P3);
  PaintTraced(Draw3D, Lane, Colour);
  if (keep_runs_) Keep(Lane, Facet, Colour);
}

void TFacetPainter::PaintTraced(TDraw3D& Draw3D, const TLane& Lane, TFacetColour Colour) {
  uint8_t* const Bits = Draw3D.Bits();
  const int32_t BytesPerLine = Draw3D.BytesPerLine();
  Lane.Rows.ForEachRun([&](int32_t Y, int32_t Left, int32_t Right) {
    PaintRun(Bits + static_cast<size_t>(Y) * BytesPerLine + static_cast<size_t>(Left) * 3,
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
  const int32_t Split = Count / 2;
  TWorkerJob Second(Worker, [&] { KeepRange(1, Draw3D, Facets, Split, Count, Corners); });
  KeepRange(0, Draw3D, Facets, 0, Split, Corners);
  Second.Wait();
}

void TFacetPainter::KeepRange(int Lane, const TDraw3D& Draw3D, const TFacetStore& Facets,
                              int32_t First, int32_t Last, TCornerTable& Corners) {
  for (int32_t Facet = First; Facet < Last; ++Facet) {
    if (kept_[Facet].Ready) continue;
    try {
      KeepOne(lanes_[Lane], Draw3D, Facets[Facet], Facet, Corners);
    } catch (const EFloatError&) {
      // Drawn the first-time way, where the fault is raised in its turn.
    }
  }
}

// DrawFirstTime's steps without the painting.
void TFacetPainter::KeepOne(TLane& Lane, const TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
                            TCornerTable& Corners) {
  const TFacetColour Colour = shader_->Shade(F);
  const TCornerTable::TFacetCorners Entries = Corners.FacetCorners(Facet);
  const TPixelPoint P0 = Corners.FacetPixel(Entries, 0, F.Corner[0], Draw3D);
  const TPixelPoint P1 = Corners.FacetPixel(Entries, 1, F.Corner[1], Draw3D);
  const TPixelPoint P2 = Corners.FacetPixel(Entries, 2, F.Corner[2], Draw3D);
  const TPixelPoint P3 = Corners.FacetPixel(Entries, 3, F.Corner[3], Draw3D);
  Lane.Rows.Trace(Draw3D, P0, P1, P2, P3);
  Keep(Lane, Facet, Colour);
}

void TFacetPainter::DrawAgain(TDraw3D& Draw3D, const TKept& Kept) const {
  Draw3D.ColorR = Kept.Colour.R;
  Draw3D.ColorG = Kept.Colour.G;
  Draw3D.ColorB = Kept.Colour.B;
  uint8_t* const Bits = Draw3D.Bits();
  const size_t BytesPerLine = static_cast<size_t>(Draw3D.BytesPerLine());
  const TRun* Run = lanes_[Kept.Lane].Runs.data() + Kept.FirstRun;
  for (const TRun* const End = Run + Kept.Runs; Run != End; ++Run)
    PaintRun(Bits + Run->Y * BytesPerLine + Run->Left * size_t{3},
             static_cast<int32_t>(Run->Pixels), Kept.Colour.R, Kept.Colour.G, Kept.Colour.B);
}

void TFacetPainter::Keep(TLane& Lane, int32_t Facet, TFacetColour Colour) {
  TKept& Kept = kept_[Facet];
  Kept.FirstRun = static_cast<uint32_t>(Lane.Runs.size());
  Kept.Colour = Colour;
  Kept.Lane = static_cast<uint8_t>(&Lane - lanes_);
  Kept.Pixels = 0;
  Lane.Rows.ForEachRun([&](int32_t Y, int32_t Left, int32_t Right) {
    Lane.Runs.push_back({static_cast<uint16_t>(Y), static_cast<uint16_t>(Left),
                         static_cast<uint32_t>(Right - Left + 1)});
    Lane.RowPixels[Y] += static_cast<uint32_t>(Right - Left + 1);
    Kept.Pixels += static_cast<uint32_t>(Right - Left + 1);
  });
  Kept.Runs = static_cast<uint32_t>(Lane.Runs.size()) - Kept.FirstRun;
  Kept.Ready = true;
}

int64_t TFacetPainter::KeptPixels(const TFacetOrder& Order, int32_t Count) const {
  if (!keep_runs_ || kept_.size() < static_cast<size_t>(Count)) return -1;
  int64_t Pixels = 0;
  for (int32_t Position = 0; Position < Count; ++Position) {
    const TKept& Kept = kept_[Order.FacetAt(Position)];
    if (!Kept.Ready) return -1;
    Pixels += Kept.Pixels;
  }
  return Pixels;
}

// A facet's runs go down the rows, so those above Middle come first.
template <class TRunSink>
void TFacetPainter::ForRunsInHalf(const TKept& Kept, bool Above, int32_t Middle,
                                  TRunSink&& Run) const {
  const TRun* const First = RunsOf(Kept);
  const TRun* const End = First + Kept.Runs;
  if (Above) {
    for (const TRun* R = First; R != End && R->Y < Middle; ++R)
      Run(*R);
  } else {
    for (const TRun* R = End; R != First && R[-1].Y >= Middle; --R)
      Run(R[-1]);
  }
}

// The facets come in depth order and their runs lie in the order they were
// kept, so each facet's runs start where the cache has nothing: they are
// fetched a few facets ahead, Step being the direction of the pass.
void TFacetPainter::FetchAhead(const TFacetOrder& Order, int32_t Count, int32_t Position,
                               int32_t Step, bool Above) const {
  constexpr int32_t kAhead = 6;
  const int32_t Coming = Position + kAhead * Step;
  if (Coming < 0 || Coming >= Count) return;
  const TKept& Kept = kept_[Order.FacetAt(Coming)];
  if (Kept.Runs > 0) __builtin_prefetch(Above ? RunsOf(Kept) : RunsOf(Kept) + (Kept.Runs - 1));
  const int32_t Later = Coming + kAhead * Step;
  if (Later >= 0 && Later < Count) __builtin_prefetch(&kept_[Order.FacetAt(Later)]);
}

void TFacetPainter::PaintFarthestFirst(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count,
                                       bool Above, int32_t Middle) const {
  uint8_t* const Bits = Draw3D.Bits();
  const size_t BytesPerLine = static_cast<size_t>(Draw3D.BytesPerLine());
  for (int32_t Position = Count - 1; Position >= 0; --Position) {
    FetchAhead(Order, Count, Position, -1, Above);
    const TKept& Kept = kept_[Order.FacetAt(Position)];
    ForRunsInHalf(Kept, Above, Middle, [&](const TRun& Run) {
      PaintRun(Bits + Run.Y * BytesPerLine + Run.Left * size_t{3}, static_cast<int32_t>(Run.Pixels),
               Kept.Colour.R, Kept.Colour.G, Kept.Colour.B);
    });
  }
}

// Once every pixel of the half is covered, the facets left are all hidden.
void TFacetPainter::PaintNearestFirst(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count,
                                      bool Above, int32_t Middle) {
  const int32_t Top = Above ? 0 : Middle;
  const int32_t Bottom = Above ? Middle : Draw3D.Height();
  coverage_.ClearRows(Top, Bottom);
  int64_t Uncovered = static_cast<int64_t>(Bottom - Top) * Draw3D.Width();
  uint8_t* const Bits = Draw3D.Bits();
  const size_t BytesPerLine = static_cast<size_t>(Draw3D.BytesPerLine());
  for (int32_t Position = 0; Position < Count && Uncovered > 0; ++Position) {
    FetchAhead(Order, Count, Position, +1, Above);
    TKept& Kept = kept_[Order.FacetAt(Position)];
    if (Kept.Hidden) continue;
    const int64_t Before = Uncovered;
    ForRunsInHalf(Kept, Above, Middle, [&](const TRun& Run) {
      uint8_t* const Line = Bits + Run.Y * BytesPerLine;
      Uncovered -= coverage_.Cover(Run.Y, Run.Left, Run.Left + static_cast<int32_t>(Run.Pixels) - 1,
                                   [&](int32_t X, int32_t Pixels) {
                                     PaintRun(Line + X * size_t{3}, Pixels, Kept.Colour.R,
                                              Kept.Colour.G, Kept.Colour.B);
                                   });
    });
    (Above ? Kept.HiddenAbove : Kept.HiddenBelow) = Uncovered == Before;
  }
}

// A facet that painted nothing had all its pixels covered by the facets
// before it. When each of those is strictly nearer, every later sort puts
// them before it again, and they (or, where they are hidden in turn, the
// facets that hide them) cover its pixels again: it can never show. The
// facets that a part of the pass never reached, once all its pixels were
// covered, are left as they are.
void TFacetPainter::HideForGood(const TFacetOrder& Order, int32_t Count) {
  double Nearest = 0, Farthest = 0;  // of positions 0..Position - 1
  for (int32_t Position = 0; Position < Count; ++Position) {
    const double Depth = Order.DepthAt(Position);
    TKept& Kept = kept_[Order.FacetAt(Position)];
    if (Position > 0 && Kept.HiddenAbove && Kept.HiddenBelow &&
        (Farthest < Depth || Nearest > Depth))
      Kept.Hidden = true;
    Kept.HiddenAbove = Kept.HiddenBelow = false;
    Nearest = Position == 0 ? Depth : std::min(Nearest, Depth);
    Farthest = Position == 0 ? Depth : std::max(Farthest, Depth);
  }
}

int32_t TFacetPainter::MiddleRow(int32_t Height) const {
  uint64_t Total = 0;
  for (const TLane& Lane : lanes_)
    for (const uint32_t Pixels : Lane.RowPixels)
      Total += Pixels;
  uint64_t Above = 0;
  for (int32_t Y = 0; Y < Height; ++Y) {
    for (const TLane& Lane : lanes_)
      Above += Lane.RowPixels[Y];
    if (2 * Above >= Total) return Y + 1;
  }
  return Height;
}

void TFacetPainter::DrawPassSplit(TDraw3D& Draw3D, const TFacetStore& Facets,
                                  const TFacetOrder& Order, int32_t Count, TCornerTable& Corners,
                                  TWorker& Worker) {
  const int64_t Pixels = Count == 0 ? -1 : KeptPixels(Order, Count);
  if (Pixels < 0) {
    DrawPass(Draw3D, Facets, Order, Count, Corners);
    return;
  }
  // Painting the farthest first costs a write per pixel of every run, the
  // nearest first a coverage test per run and a write per pixel shown: the
  // latter wins once the runs cover the picture many times over.
  const int64_t Picture = static_cast<int64_t>(Draw3D.Width()) * Draw3D.Height();
  const bool NearestFirst = Pixels > kOverdrawForNearestFirst * Picture;
  const auto Paint = [&](bool Above, int32_t Middle) {
    if (NearestFirst) {
      PaintNearestFirst(Draw3D, Order, Count, Above, Middle);
    } else {
      PaintFarthestFirst(Draw3D, Order, Count, Above, Middle);
    }
  };
  // A run lies within one row, so a row boundary splits the runs cleanly.
  const int32_t Middle = MiddleRow(Draw3D.Height());
  TWorkerJob Below(Worker, [&] { Paint(/*Above=*/false, Middle); });
  Paint(/*Above=*/true, Middle);
  Below.Wait();
  if (NearestFirst) HideForGood(Order, Count);
  // The colour fields end as the last facet of the pass leaves them.
  const TFacetColour Last = kept_[Order.FacetAt(0)].Colour;
  Draw3D.ColorR = Last.R;
  Draw3D.ColorG = Last.G;
  Draw3D.ColorB = Last.B;
}

}  // namespace veltrane
