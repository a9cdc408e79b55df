// The rows that a facet paints: its two triangles (0, 1, 2) and (2, 3, 0)
// traced from their edges (TriangleRows.h), each when FillTriangle draws it,
// and walked as their union, row by row.
//
// Both triangles have the facet's one colour, so painting the union of their
// rows once gives the pixels of painting one after the other. Where that
// union is one run per row it is traced in one go (TTriangleRows::TraceQuad).
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "graph3d/Draw3D.h"
#include "graph3d/Points.h"
#include "graph3d/TriangleRows.h"

namespace veltrane {

class TFacetRows {
 public:
  // Traces what a facet with these corner pixels paints.
  void Trace(const TDraw3D& Draw3D, TPixelPoint P0, TPixelPoint P1, TPixelPoint P2,
             TPixelPoint P3) {
    const bool FirstDrawn = IsDrawable(Draw3D, P0, P1, P2);
    const bool SecondDrawn = IsDrawable(Draw3D, P2, P3, P0);
    if (FirstDrawn && SecondDrawn && both_.TraceQuad(P0, P1, P2, P3)) {
      traced_ = TTraced::Both;
      return;
    }
    if (FirstDrawn) first_.Trace(P0, P1, P2);
    if (SecondDrawn) second_.Trace(P2, P3, P0);
    if (FirstDrawn) {
      traced_ = SecondDrawn ? TTraced::FirstAndSecond : TTraced::First;
    } else {
      traced_ = SecondDrawn ? TTraced::Second : TTraced::Nothing;
    }
  }

  // Traces the first triangle alone: what DrawFacet paints when corner 3's
  // pixel faults.
  void TraceFirst(const TDraw3D& Draw3D, TPixelPoint P0, TPixelPoint P1, TPixelPoint P2) {
    traced_ = TTraced::Nothing;
    if (!IsDrawable(Draw3D, P0, P1, P2)) return;
    first_.Trace(P0, P1, P2);
    traced_ = TTraced::First;
  }

  // Calls Run(Y, Left, Right) for the runs of what was traced last, down the
  // rows: one run where the triangles' rows overlap or touch, two where a
  // gap lies between them.
  // Inlined into its callers, so that the sink is too, whatever processor
  // its caller is compiled for (WideRun.h).
  template <class TRunSink>
  [[gnu::always_inline]] inline void ForEachRun(TRunSink&& Run) const;

 private:
  // Which of the rows hold what the facet paints.
  enum class TTraced : uint8_t { Nothing, First, Second, FirstAndSecond, Both };

  TTriangleRows first_;   // the rows of triangle (0, 1, 2)
  TTriangleRows second_;  // the rows of triangle (2, 3, 0)
  TTriangleRows both_;    // the rows of both as one run per row
  TTraced traced_ = TTraced::Nothing;
};

template <class TRunSink>
inline void TFacetRows::ForEachRun(TRunSink&& Run) const {
  if (traced_ == TTraced::Nothing) return;
  if (traced_ == TTraced::Both) {
    for (int32_t Y = both_.Top(); Y <= both_.Bottom(); ++Y)
      Run(Y, both_.Left(Y), both_.Right(Y));
    return;
  }
  const bool FirstDrawn = traced_ != TTraced::Second;
  const bool SecondDrawn = traced_ != TTraced::First;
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

}  // namespace veltrane
