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
#include <cstdint>
#include <vector>

#include "graph3d/Draw3D.h"
#include "graph3d/Points.h"

namespace veltrane {

// True when FillTriangle draws the triangle at all: every corner lies inside
// the image. A triangle with a corner outside is skipped whole.
bool IsDrawable(const TDraw3D& Draw3D, TPixelPoint A, TPixelPoint B, TPixelPoint C);

// Paints Pixels pixels in a row, starting at First, in one colour (stored
// blue, green, red).
void PaintRun(uint8_t* First, int32_t Pixels, uint8_t Red, uint8_t Green, uint8_t Blue);

class TTriangleRows {
 public:
  // Traces the edges A-B, B-C and A-C as DrawLine draws them. The corners
  // must lie inside the image (IsDrawable).
  void Trace(TPixelPoint A, TPixelPoint B, TPixelPoint C);

  int32_t Top() const { return top_; }        // the first row, minY
  int32_t Bottom() const { return bottom_; }  // the last row, maxY
  // The columns that the fill paints in row Y, Top() <= Y <= Bottom().
  int32_t Left(int32_t Y) const { return left_[Y - top_]; }
  int32_t Right(int32_t Y) const { return right_[Y - top_]; }

  // Paints every traced row in the colour: FillTriangle's pixels.
  void Paint(TDraw3D& Draw3D, uint8_t Red, uint8_t Green, uint8_t Blue) const;

 private:
  void TraceEdge(TPixelPoint A, TPixelPoint B);
  void ReachLeft(int32_t X, int32_t Y) {
    int32_t& Left = left_[Y - top_];
    Left = std::min(Left, X);
  }
  void ReachRight(int32_t X, int32_t Y) {
    int32_t& Right = right_[Y - top_];
    Right = std::max(Right, X);
  }
  void Reach(int32_t X, int32_t Y) {
    ReachLeft(X, Y);
    ReachRight(X, Y);
  }

  int32_t top_ = 0;
  int32_t bottom_ = -1;
  std::vector<int32_t> left_;  // by row from top_; kept between triangles
  std::vector<int32_t> right_;
};

}  // namespace veltrane
