/*
 * Paints each facet as two flat-coloured triangles and settles visibility pixel by pixel. A
 * triangle is first filled on covered_ to learn which pixels belong to it; these are then weighed
 * against the depths in nearest_ and written to the caller's picture. The constructor sizes both
 * buffers from one TDraw3D, so later calls need a picture of that size, and StartPass must clear
 * the depths before a pass draws.
 */
#include "reference/ExactDrawing.h"

#include <algorithm>
#include <cstddef>

#include "engine/Constants.h"
#include "graph3d/CornerPixel.h"
#include "graph3d/DepthPlane.h"
#include "graph3d/Nearness.h"
#include "reference/DrawFacet.h"

namespace veltrane {

namespace {

bool IsBackground(const uint8_t* Pixel) {
  return Pixel[0] == kBackground.B && Pixel[1] == kBackground.G && Pixel[2] == kBackground.R;
}

}  // namespace

TExactCanvas::TExactCanvas(const TDraw3D& Draw3D, bool TestDepth) : test_depth_(TestDepth) {
  covered_.SetImageSize(Draw3D.Width(), Draw3D.Height());
  covered_.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  nearest_.resize(static_cast<size_t>(Draw3D.Width()) * Draw3D.Height());
}

void TExactCanvas::StartPass() {
  std::fill(nearest_.begin(), nearest_.end(), kNothingNear);
}

void TExactCanvas::DrawFacet(TDraw3D& Draw3D, const TFacet& F, const TFacetColours& Colours) {
  // Shading comes first because it can raise a fault, and the colour fields and the picture are
  // then still untouched.
  const TFacetColour colour = ShadeFacet(Draw3D, F, Colours);
  Draw3D.ColorR = colour.R;
  Draw3D.ColorG = colour.G;
  Draw3D.ColorB = colour.B;
  DrawTriangle(Draw3D, F.Corner[0], F.Corner[1], F.Corner[2]);
  DrawTriangle(Draw3D, F.Corner[2], F.Corner[3], F.Corner[0]);
}

// The triangle is filled black on the covering picture, whose every other
// pixel is the background; the pixels it changed are the triangle's, and
// they go back to the background as they are read.
void TExactCanvas::DrawTriangle(TDraw3D& Draw3D, const TPoint3D& P1, const TPoint3D& P2,
                                const TPoint3D& P3) {
  const TPixelPoint a = CornerPixel(Draw3D, P1);
  const TPixelPoint b = CornerPixel(Draw3D, P2);
  const TPixelPoint c = CornerPixel(Draw3D, P3);
  const int32_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const int32_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  // A triangle with a corner outside the picture is dropped whole, not clipped, which also keeps
  // the pixel indexes below in range.
  if (minX < 0 || maxX >= Draw3D.Width() || minY < 0 || maxY >= Draw3D.Height()) return;
  covered_.FillTriangle(a, b, c, 0, 0, 0);
  const TDepthPlane plane(Draw3D, P1, P2, P3, a);
  for (int32_t y = minY; y <= maxY; ++y) {
    for (int32_t x = minX; x <= maxX; ++x) {
      uint8_t* const cover = covered_.ScanLine(y) + static_cast<size_t>(x) * 3;
      if (IsBackground(cover)) continue;
      // This comes before the depth test, since a hidden pixel left black would be taken for part
      // of a later triangle.
      cover[0] = kBackground.B;
      cover[1] = kBackground.G;
      cover[2] = kBackground.R;
      const TNearness nearness = plane.At(x, y);
      TNearness& nearest = nearest_[static_cast<size_t>(y) * Draw3D.Width() + x];
      if (test_depth_ && !ShowsOver(nearness, nearest)) continue;
      // Without the depth test a farther pixel is painted too; the maximum still keeps the nearest
      // depth.
      nearest = std::max(nearest, nearness);
      uint8_t* const pixel = Draw3D.ScanLine(y) + static_cast<size_t>(x) * 3;
      pixel[0] = Draw3D.ColorB;
      pixel[1] = Draw3D.ColorG;
      pixel[2] = Draw3D.ColorR;
    }
  }
}

}  // namespace veltrane
