// Lines and filled triangles, written straight into the raster rows. A
// triangle is filled by marking: its three edges are drawn in a reserved
// colour, then each row is painted from its leftmost to its rightmost marker.
#include <algorithm>
#include <cstdlib>

#include "graph3d/CornerPixel.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

namespace {

// The reserved edge colour. No colour of the system equals it: the fill
// takes any pixel of this colour inside the bounding box for an edge.
constexpr uint8_t kMarker = 254;

}  // namespace

void TDraw3D::PutPixel(int32_t X, int32_t Y, uint8_t Red, uint8_t Green, uint8_t Blue) {
  uint8_t* pixel = PixelAt(X, Y);
  pixel[0] = Blue;
  pixel[1] = Green;
  pixel[2] = Red;
}

bool TDraw3D::IsMarker(int32_t X, int32_t Y) const {
  const uint8_t* pixel = ScanLine(Y) + static_cast<size_t>(X) * 3;
  return pixel[0] == kMarker && pixel[1] == kMarker && pixel[2] == kMarker;
}

// Bresenham from left to right. The decision value must keep its tie rule: an
// e of exactly 0 does not step the minor axis, which decides which of two
// equally near pixels is painted.
void TDraw3D::DrawLine(TPixelPoint A, TPixelPoint B, uint8_t Red, uint8_t Green, uint8_t Blue) {
  if (!IsInside(A) || !IsInside(B)) return;
  if (B.x < A.x) std::swap(A, B);
  const int32_t dx = B.x - A.x;
  const int32_t dy = B.y - A.y;
  const int32_t stepY = dy < 0 ? -1 : 1;
  const bool majorIsX = dx >= std::abs(dy);
  const int64_t major = majorIsX ? dx : std::abs(dy);
  const int64_t minor = majorIsX ? std::abs(dy) : dx;

  int32_t x = A.x, y = A.y;
  PutPixel(x, y, Red, Green, Blue);
  int64_t e = 2 * minor - major;
  for (int64_t i = 0; i < major; ++i) {
    if (majorIsX) {
      ++x;
    } else {
      y += stepY;
    }
    if (e > 0) {
      if (majorIsX) {
        y += stepY;
      } else {
        ++x;
      }
      e += 2 * (minor - major);
    } else {
      e += 2 * minor;
    }
    PutPixel(x, y, Red, Green, Blue);
  }
}

// Paints row Y from its first to its last marker pixel between MinX and MaxX;
// a row without a marker is left alone. Each row is scanned at most twice.
void TDraw3D::FillRow(int32_t Y, int32_t MinX, int32_t MaxX, uint8_t Red, uint8_t Green,
                      uint8_t Blue) {
  int32_t left = MinX;
  while (left <= MaxX && !IsMarker(left, Y))
    ++left;
  if (left > MaxX) return;
  int32_t right = MaxX;
  while (right > left && !IsMarker(right, Y))
    --right;
  for (int32_t x = left; x <= right; ++x)
    PutPixel(x, Y, Red, Green, Blue);
}

// A triangle with a corner outside the image is skipped whole, never clipped.
void TDraw3D::FillTriangle(TPixelPoint A, TPixelPoint B, TPixelPoint C, uint8_t Red, uint8_t Green,
                           uint8_t Blue) {
  const int32_t minX = std::min({A.x, B.x, C.x});
  const int32_t maxX = std::max({A.x, B.x, C.x});
  const int32_t minY = std::min({A.y, B.y, C.y});
  const int32_t maxY = std::max({A.y, B.y, C.y});
  if (minX < 0 || maxX >= width_ || minY < 0 || maxY >= height_) return;

  DrawLine(A, B, kMarker, kMarker, kMarker);
  DrawLine(B, C, kMarker, kMarker, kMarker);
  DrawLine(A, C, kMarker, kMarker, kMarker);
  for (int32_t y = minY; y <= maxY; ++y)
    FillRow(y, minX, maxX, Red, Green, Blue);
}

// Every corner is transformed, projected and mapped before anything is
// drawn, so a floating-point fault leaves the image untouched.
void TDraw3D::DrawTriangle3D(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                             uint8_t Red, uint8_t Green, uint8_t Blue) {
  const TPixelPoint a = CornerPixel(*this, P1);
  const TPixelPoint b = CornerPixel(*this, P2);
  const TPixelPoint c = CornerPixel(*this, P3);
  FillTriangle(a, b, c, Red, Green, Blue);
}

}  // namespace veltrane
