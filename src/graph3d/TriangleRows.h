// The rows of a filled triangle, found from its three edges instead of by
// marking the image.
//
// FillTriangle draws the edges in the marker colour and paints each row from
// its first to its last marker pixel. When no pixel of that colour lies in
// the triangle's bounding box beforehand, the row it paints runs exactly
// from the leftmost to the rightmost pixel that the three Bresenham edges put
// into that row. Every rendering keeps that condition: it starts from the
// cleared background, paints only facet colours (none of which is the
// marker), and each fill overwrites all of its own markers. So a rendering
// may trace the edges here and paint the rows directly, the same pixels
// without writing and scanning for markers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graph3d/Draw3D.h"
#include "graph3d/Points.h"

namespace veltrane {

// True when FillTriangle draws the triangle at all: every corner lies inside
// the image. A triangle with a corner outside is skipped whole.
bool IsDrawable(const TDraw3D& Draw3D, TPixelPoint A, TPixelPoint B, TPixelPoint C);

// Paints Pixels pixels in a row, starting at First, in one colour (stored
// blue, green, red). Inline: the renderings paint some 40,000 short runs
// per picture.
// Four pixels (twelve bytes) at a time; the last four pixels of a run are
// written as one more block, over pixels that the blocks before may have
// written already: the colour is the same.
inline void PaintRun(uint8_t* First, int32_t Pixels, uint8_t Red, uint8_t Green, uint8_t Blue) {
  if (Pixels >= 4) {
    const uint8_t block[12] = {Blue, Green, Red, Blue, Green, Red,
                               Blue, Green, Red, Blue, Green, Red};
    uint8_t* const lastBlock = First + 3 * static_cast<ptrdiff_t>(Pixels - 4);
    for (; First < lastBlock; First += sizeof block)
      std::memcpy(First, block, sizeof block);
    std::memcpy(lastBlock, block, sizeof block);
    return;
  }
  for (; Pixels > 0; --Pixels, First += 3) {
    First[0] = Blue;
    First[1] = Green;
    First[2] = Red;
  }
}

class TTriangleRows {
 public:
  // Traces the edges A-B, B-C and A-C as DrawLine draws them. The corners
  // must lie inside the image (IsDrawable).
  void Trace(TPixelPoint A, TPixelPoint B, TPixelPoint C);

  // The rows of the two triangles (A, B, C) and (C, D, A) together, as one
  // run per row, when both are drawable and the union of their rows is one
  // run in every row. The triangles share the edge A-C, so in the rows of
  // that edge both hold its pixels and their runs overlap; in a row that
  // only one of them reaches, the other's edges have no pixel. So the union
  // of a row is the span of all five edges' pixels in it, unless B and D both
  // lie beyond the same end of A-C: there rows that both triangles reach do
  // not hold A-C, and a gap may lie between their runs. Then nothing is
  // traced and it returns false.
  bool TraceQuad(TPixelPoint A, TPixelPoint B, TPixelPoint C, TPixelPoint D);

  int32_t Top() const { return top_; }        // the first row, minY
  int32_t Bottom() const { return bottom_; }  // the last row, maxY
  // The columns that the fill paints in row Y, Top() <= Y <= Bottom().
  int32_t Left(int32_t Y) const { return left_[Y - top_]; }
  int32_t Right(int32_t Y) const { return right_[Y - top_]; }

  // Paints every traced row in the colour: FillTriangle's pixels.
  void Paint(TDraw3D& Draw3D, uint8_t Red, uint8_t Green, uint8_t Blue) const;

  // Whether the edges are traced sixteen rows at a time, as they are on
  // processors with AVX-512; a test may choose the plain loop.
  void SetWideEdges(bool Wide) { wide_ = Wide && CanTraceWideEdges(); }
  static bool CanTraceWideEdges();

 private:
  // Rows Top..Bottom, each yet to be set by an edge.
  void StartRows(int32_t Top, int32_t Bottom);
  // The first edge traced sets the ends of its rows; the others widen them.
  enum TEdgeMode { kSet, kWiden };
  template <TEdgeMode Mode>
  void TraceEdge(TPixelPoint A, TPixelPoint B);
  template <TEdgeMode Mode>
  void TraceEdgePlain(TPixelPoint A, TPixelPoint B);
  template <TEdgeMode Mode>
  void TraceEdgeWide(TPixelPoint A, TPixelPoint B);
  void TraceQuadWide(TPixelPoint A, TPixelPoint B, TPixelPoint C, TPixelPoint D);
  // The wide tracer divides in single precision, exactly while the extents
  // stay below 2^11 (see TraceEdgeWide); longer edges take the plain loop.
  static bool FitsWideEdges(TPixelPoint A, TPixelPoint B) {
    constexpr int32_t kLongestWideExtent = 2047;
    return std::abs(B.x - A.x) <= kLongestWideExtent && std::abs(B.y - A.y) <= kLongestWideExtent;
  }
  // Row Y holds the edge's pixels from column First to Last.
  template <TEdgeMode Mode>
  void Reach(int32_t First, int32_t Last, int32_t Y) {
    int32_t& left = left_[Y - top_];
    int32_t& right = right_[Y - top_];
    if constexpr (Mode == kSet) {
      left = First;
      right = Last;
    } else {
      left = std::min(left, First);
      right = std::max(right, Last);
    }
  }

  int32_t top_ = 0;
  int32_t bottom_ = -1;
  std::vector<int32_t> left_;  // by row from top_; kept between triangles
  std::vector<int32_t> right_;
  bool wide_ = CanTraceWideEdges();
};

}  // namespace veltrane
