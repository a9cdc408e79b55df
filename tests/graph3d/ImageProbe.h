// Reading the raster back in tests: colours, painted pixels and row spans,
// all taken from the bytes of the rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <utility>

#include "graph3d/Draw3D.h"

namespace veltrane {

// Lets failure messages show pixel positions as (column,row).
inline void PrintTo(const TPixelPoint& P, std::ostream* Os) {
  *Os << "(" << P.x << "," << P.y << ")";
}

}  // namespace veltrane

namespace veltrane::test {

struct TRgb {
  uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

inline constexpr TRgb kBackground{255, 255, 230};
inline constexpr TRgb kMarker{254, 254, 254};

// A pixel's colour; the row holds it as blue, green, red.
inline TRgb PixelColour(const TDraw3D& Image, int32_t X, int32_t Y) {
  const uint8_t* pixel = Image.ScanLine(Y) + 3 * X;
  return {pixel[2], pixel[1], pixel[0]};
}

using TPixelSet = std::set<std::pair<int32_t, int32_t>>;  // (column, row)

// The pixels whose colour differs from Colour.
inline TPixelSet PixelsNotOf(const TDraw3D& Image, TRgb Colour) {
  TPixelSet pixels;
  for (int32_t y = 0; y < Image.Height(); ++y) {
    for (int32_t x = 0; x < Image.Width(); ++x) {
      if (!(PixelColour(Image, x, y) == Colour)) pixels.insert({x, y});
    }
  }
  return pixels;
}

// The pixels whose bytes differ between two images of the same size, read
// row by row; empty when the images are the same.
inline TPixelSet DifferingPixels(const TDraw3D& A, const TDraw3D& B) {
  TPixelSet pixels;
  for (int32_t y = 0; y < A.Height(); ++y) {
    const uint8_t* rowA = A.ScanLine(y);
    const uint8_t* rowB = B.ScanLine(y);
    for (int32_t x = 0; x < A.Width(); ++x) {
      if (!std::equal(rowA + 3 * x, rowA + 3 * x + 3, rowB + 3 * x)) pixels.insert({x, y});
    }
  }
  return pixels;
}

inline TPixelSet PixelsOf(const TDraw3D& Image, TRgb Colour) {
  TPixelSet pixels;
  for (int32_t y = 0; y < Image.Height(); ++y) {
    for (int32_t x = 0; x < Image.Width(); ++x) {
      if (PixelColour(Image, x, y) == Colour) pixels.insert({x, y});
    }
  }
  return pixels;
}

using TRowSpans = std::map<int32_t, std::pair<int32_t, int32_t>>;  // row -> first, last column

// The painted pixels as one span per row: the set of pixels covering exactly
// the columns first..last of each listed row and nothing else.
inline TPixelSet SpansToPixels(const TRowSpans& Spans) {
  TPixelSet pixels;
  for (const auto& [row, span] : Spans) {
    for (int32_t x = span.first; x <= span.second; ++x)
      pixels.insert({x, row});
  }
  return pixels;
}

}  // namespace veltrane::test
