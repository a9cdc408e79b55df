/*
 * Turns facets into painted pixel runs, either by shading, projecting and tracing them or by
 * replaying the runs stored for them. DrawFirstTime and KeepOne both leave their rows in the same
 * two tracers, which ForEachRun then merges, so one facet's rows must be painted or stored before
 * the next facet is traced. Start must precede the first pass or KeepNew of a rendering, because
 * stored colours and offsets hold only for one view and raster layout.
 */
#include "controlpanel/FacetPainter.h"

#include <algorithm>
#include <limits>

#include "common/FloatError.h"
#include "graph3d/CornerPixel.h"

namespace veltrane {

namespace {

// The pixel of a facet's corner: from the corner table when the grid filled
// the facet, projected on the spot for the axis strip.
TPixelPoint PixelOf(const TDraw3D& Draw3D, const TFacet& F,
                    const TCornerTable::TFacetCorners& Entries, int Corner, TCornerTable& Corners) {
  return Entries[Corner] != TCornerTable::kNone ? Corners.Pixel(Entries[Corner], Draw3D)
                                                : CornerPixel(Draw3D, F.Corner[Corner]);
}

}  // namespace

void TFacetPainter::Start(const TDraw3D& Draw3D, bool KeepRuns) {
  // A run's start is a byte offset held in 32 bits: a raster beyond 4 GB
  // draws every facet the first-time way.
  const uint64_t RasterBytes =
      static_cast<uint64_t>(Draw3D.BytesPerLine()) * static_cast<uint64_t>(Draw3D.Height());
  // A 600 by 600 raster of 3-byte pixels without row padding takes 1,080,000 bytes, far below the
  // limit of 4,294,967,295.
  keep_runs_ = KeepRuns && RasterBytes <= std::numeric_limits<uint32_t>::max();
  kept_.clear();
  runs_.clear();
  kept_before_ = 0;
}

void TFacetPainter::DrawPass(TDraw3D& Draw3D, const TFacetStore& Facets, const TFacetOrder& Order,
                             int32_t Count, TCornerTable& Corners) {
  // Count may grow from pass to pass: resizing keeps the earlier records and adds new ones that
  // are not Ready. The order must name only facets below Count, since kept_ is indexed without a
  // check.
  if (keep_runs_ && kept_.size() < static_cast<size_t>(Count)) kept_.resize(Count);
  for (int32_t Position = Count - 1; Position >= 0; --Position) {
    const int32_t Facet = Order.FacetAt(Position);
    // The flag is tested first because kept_ stays empty when runs are not kept.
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
  const TFacetColour Colour = ShadeFacet(Draw3D, F);
  Draw3D.ColorR = Colour.R;
  Draw3D.ColorG = Colour.G;
  Draw3D.ColorB = Colour.B;

  const TCornerTable::TFacetCorners Entries = Corners.FacetCorners(Facet);
  const TPixelPoint P0 = PixelOf(Draw3D, F, Entries, 0, Corners);
  const TPixelPoint P1 = PixelOf(Draw3D, F, Entries, 1, Corners);
  const TPixelPoint P2 = PixelOf(Draw3D, F, Entries, 2, Corners);
  const bool FirstDrawn = IsDrawable(Draw3D, P0, P1, P2);
  // Traced before corner 3 is projected, because the handler below paints from these rows.
  if (FirstDrawn) first_.Trace(P0, P1, P2);
  TPixelPoint P3;
  try {
    P3 = PixelOf(Draw3D, F, Entries, 3, Corners);
  } catch (const EFloatError&) {
    if (FirstDrawn) first_.Paint(Draw3D, Colour.R, Colour.G, Colour.B);
    throw;
  }
  const bool SecondDrawn = IsDrawable(Draw3D, P2, P3, P0);
  if (SecondDrawn) second_.Trace(P2, P3, P0);
  uint8_t* const Bits = Draw3D.Bits();
  const int32_t BytesPerLine = Draw3D.BytesPerLine();
  ForEachRun(FirstDrawn, SecondDrawn, [&](int32_t Y, int32_t Left, int32_t Right) {
    PaintRun(Bits + static_cast<size_t>(Y) * BytesPerLine + static_cast<size_t>(Left) * 3,
             Right - Left + 1, Colour.R, Colour.G, Colour.B);
  });
  // The tracers still hold this facet's rows here; the next facet's Trace would replace them.
  if (keep_runs_) Keep(Draw3D, Facet, Colour, FirstDrawn, SecondDrawn);
}

bool TFacetPainter::KeepNew(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                            TCornerTable& Corners) {
  if (kept_.size() < static_cast<size_t>(Count)) kept_.resize(Count);
  for (; kept_before_ < Count; ++kept_before_) {
    // DrawPass keeps facets in depth order, so one at or above kept_before_ may already be stored;
    // keeping it again would append its runs twice.
    if (kept_[kept_before_].Ready) continue;
    try {
      KeepOne(Draw3D, Facets[kept_before_], kept_before_, Corners);
    } catch (const EFloatError&) {
      // kept_before_ stays at the faulting facet, so a later call tries that one again before
      // going further.
      return false;
    }
  }
  return true;
}

// DrawFirstTime's steps without the painting.
void TFacetPainter::KeepOne(const TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
                            TCornerTable& Corners) {
  const TFacetColour Colour = ShadeFacet(Draw3D, F);
  const TCornerTable::TFacetCorners Entries = Corners.FacetCorners(Facet);
  const TPixelPoint P0 = PixelOf(Draw3D, F, Entries, 0, Corners);
  const TPixelPoint P1 = PixelOf(Draw3D, F, Entries, 1, Corners);
  const TPixelPoint P2 = PixelOf(Draw3D, F, Entries, 2, Corners);
  const TPixelPoint P3 = PixelOf(Draw3D, F, Entries, 3, Corners);
  const bool FirstDrawn = IsDrawable(Draw3D, P0, P1, P2);
  if (FirstDrawn) first_.Trace(P0, P1, P2);
  const bool SecondDrawn = IsDrawable(Draw3D, P2, P3, P0);
  if (SecondDrawn) second_.Trace(P2, P3, P0);
  Keep(Draw3D, Facet, Colour, FirstDrawn, SecondDrawn);
}

void TFacetPainter::DrawAgain(TDraw3D& Draw3D, const TKept& Kept) const {
  Draw3D.ColorR = Kept.Colour.R;
  Draw3D.ColorG = Kept.Colour.G;
  Draw3D.ColorB = Kept.Colour.B;
  uint8_t* const Bits = Draw3D.Bits();
  // The record holds an index rather than a pointer because runs_ may move as it grows. A facet
  // with no drawable triangle has zero runs and changes only the colour fields.
  const TRun* Run = runs_.data() + Kept.FirstRun;
  for (const TRun* const End = Run + Kept.Runs; Run != End; ++Run)
    PaintRun(Bits + Run->Start, static_cast<int32_t>(Run->Pixels), Kept.Colour.R, Kept.Colour.G,
             Kept.Colour.B);
}

// Row by row, the union of the traced triangles' runs: one run where they
// overlap or touch, two where a gap lies between them.
template <class TRunSink>
void TFacetPainter::ForEachRun(bool FirstDrawn, bool SecondDrawn, TRunSink&& Run) const {
  if (!FirstDrawn && !SecondDrawn) return;
  // A triangle that was not drawn may have stale rows in its tracer, so the other one's bounds
  // stand in for it. With rows 10 to 20 and 15 to 30 the loop covers 10 to 30.
  const int32_t Top = std::min(FirstDrawn ? first_.Top() : second_.Top(),
                               SecondDrawn ? second_.Top() : first_.Top());
  const int32_t Bottom = std::max(FirstDrawn ? first_.Bottom() : second_.Bottom(),
                                  SecondDrawn ? second_.Bottom() : first_.Bottom());
  for (int32_t Y = Top; Y <= Bottom; ++Y) {
    const bool InFirst = FirstDrawn && Y >= first_.Top() && Y <= first_.Bottom();
    const bool InSecond = SecondDrawn && Y >= second_.Top() && Y <= second_.Bottom();
    if (InFirst && InSecond) {
      int32_t L1 = first_.Left(Y), R1 = first_.Right(Y);
      int32_t L2 = second_.Left(Y), R2 = second_.Right(Y);
      if (L2 < L1) {
        std::swap(L1, L2);
        std::swap(R1, R2);
      }
      // Both ends are inclusive: 3..7 and 8..12 touch and give 3..12, while 3..7 and 9..12 stay
      // two runs. The larger right end is needed when one run lies inside the other.
      if (L2 <= R1 + 1) {
        Run(Y, L1, std::max(R1, R2));
      } else {
        Run(Y, L1, R1);
        Run(Y, L2, R2);
      }
    } else if (InFirst) {
      Run(Y, first_.Left(Y), first_.Right(Y));
    } else if (InSecond) {
      Run(Y, second_.Left(Y), second_.Right(Y));
    }
  }
}

void TFacetPainter::Keep(const TDraw3D& Draw3D, int32_t Facet, TFacetColour Colour, bool FirstDrawn,
                         bool SecondDrawn) {
  TKept& Kept = kept_[Facet];
  Kept.FirstRun = static_cast<uint32_t>(runs_.size());
  Kept.Colour = Colour;
  ForEachRun(FirstDrawn, SecondDrawn,
             [&](int32_t Y, int32_t Left, int32_t Right) { KeepRun(Draw3D, Y, Left, Right); });
  // A facet's runs are contiguous: if runs_ grows from 40 to 43 entries, FirstRun is 40 and Runs
  // is 3.
  Kept.Runs = static_cast<uint32_t>(runs_.size()) - Kept.FirstRun;
  // Set last, so that a failed allocation while appending runs leaves the record not Ready.
  Kept.Ready = true;
}

void TFacetPainter::KeepRun(const TDraw3D& Draw3D, int32_t Y, int32_t Left, int32_t Right) {
  const uint64_t Start = static_cast<uint64_t>(Y) * static_cast<uint64_t>(Draw3D.BytesPerLine()) +
                         static_cast<uint64_t>(Left) * 3;
  // The offset fits 32 bits because runs are kept only for rasters that Start accepted. With 1800
  // bytes per line, row 2 and pixels 5 to 9 give start 3615 and length 5.
  runs_.push_back({static_cast<uint32_t>(Start), static_cast<uint32_t>(Right - Left + 1)});
}

}  // namespace veltrane
