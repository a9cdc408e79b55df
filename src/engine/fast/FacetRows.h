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
    const bool firstDrawn = IsDrawable(Draw3D, P0, P1, P2);
    const bool secondDrawn = IsDrawable(Draw3D, P2, P3, P0);
    if (firstDrawn && secondDrawn && both_.TraceQuad(P0, P1, P2, P3)) {
      traced_ = TTraced::Both;
      return;
    }
    if (firstDrawn) first_.Trace(P0, P1, P2);
    if (secondDrawn) second_.Trace(P2, P3, P0);
    if (firstDrawn) {
      traced_ = secondDrawn ? TTraced::FirstAndSecond : TTraced::First;
    } else {
      traced_ = secondDrawn ? TTraced::Second : TTraced::Nothing;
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
    for (int32_t y = both_.Top(); y <= both_.Bottom(); ++y)
      Run(y, both_.Left(y), both_.Right(y));
    return;
  }
  const bool firstDrawn = traced_ != TTraced::Second;
  const bool secondDrawn = traced_ != TTraced::First;
  const int32_t top = std::min(firstDrawn ? first_.Top() : second_.Top(),
                               secondDrawn ? second_.Top() : first_.Top());
  const int32_t bottom = std::max(firstDrawn ? first_.Bottom() : second_.Bottom(),
                                  secondDrawn ? second_.Bottom() : first_.Bottom());
  for (int32_t y = top; y <= bottom; ++y) {
    const bool inFirst = firstDrawn && y >= first_.Top() && y <= first_.Bottom();
    const bool inSecond = secondDrawn && y >= second_.Top() && y <= second_.Bottom();
    if (inFirst && inSecond) {
      int32_t l1 = first_.Left(y), r1 = first_.Right(y);
      int32_t l2 = second_.Left(y), r2 = second_.Right(y);
      if (l2 < l1) {
        std::swap(l1, l2);
        std::swap(r1, r2);
      }
      if (l2 <= r1 + 1) {
        Run(y, l1, std::max(r1, r2));
      } else {
        Run(y, l1, r1);
        Run(y, l2, r2);
      }
    } else if (inFirst) {
      Run(y, first_.Left(y), first_.Right(y));
    } else if (inSecond) {
      Run(y, second_.Left(y), second_.Right(y));
    }
  }
}

}  // namespace veltrane
