// Flat shading of one facet, and a one-facet picture whose every pixel is
// known: a top view in which the unit square lands on a 31 x 31 pixel block.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PictureChecks.h"
#include "graph3d/Vectors.h"
#include "reference/DrawFacet.h"

namespace veltrane {
namespace {

using testing::kBackground;
using testing::PixelRgb;
using testing::SetTopView;
using testing::TRgb;

// Corners (0,0,0), (0,1,0), (1,1,0), (1,0,0): the normal is (0, 0, -1).
TFacet UnitSquare() {
  TFacet f;
  f.Corner[0] = {0, 0, 0};
  f.Corner[1] = {0, 1, 0};
  f.Corner[2] = {1, 1, 0};
  f.Corner[3] = {1, 0, 0};
  return f;
}

// Every pixel: the colour inside the block [X0..X1] x [Y0..Y1], the
// background elsewhere.
void ExpectBlock(const TDraw3D& D, int X0, int X1, int Y0, int Y1, const TRgb& Colour) {
  int wrong = 0;
  for (int y = 0; y < D.Height(); ++y) {
    for (int x = 0; x < D.Width(); ++x) {
      const bool inside = x >= X0 && x <= X1 && y >= Y0 && y <= Y1;
      wrong += PixelRgb(D, x, y) != (inside ? Colour : kBackground);
    }
  }
  EXPECT_EQ(wrong, 0);
}

struct TShadeCase {
  const char* Name;
  double EyeHeight;
  TPoint3D Light;
  TRgb Colour;
};

TEST(DrawFacet, PicksTheSideAndScalesByTheLight) {
  const double sin60 = std::sqrt(3.0) / 2;
  const double far = std::sqrt(1 - 0.999 * 0.999);
  const TShadeCase cases[] = {
      {"back, lit from above", 40, {0, 0, 1}, {255, 188, 112}},
      {"back, light behind it", 40, {0, 0, -1}, {0, 0, 0}},
      {"front, lit from below", -40, {0, 0, -1}, {143, 235, 255}},
      {"front, light behind it", -40, {0, 0, 1}, {0, 0, 0}},
      {"front at |cos| 0.5: truncated", -40, {sin60, 0, -0.5}, {71, 117, 127}},
      {"front at |cos| 0.999: truncated", -40, {far, 0, -0.999}, {142, 234, 254}},
      {"back, light in the facet's plane", 40, {1, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDraw3D d;
    SetTopView(d, c.EyeHeight);
    d.LightDir = c.Light;
    DrawFacet(d, UnitSquare());
    EXPECT_EQ((TRgb{d.ColorR, d.ColorG, d.ColorB}), c.Colour);
    // Both triangles together cover the square's pixels, and nothing else.
    ExpectBlock(d, 300, 330, 270, 300, c.Colour);
  }
}

TEST(DrawFacet, AFacetSeenEdgeOnShowsItsBack) {
  TDraw3D d;
  SetTopView(d, 40);
  d.Eye = {40, 0, 0};  // in the facet's plane
  d.ViewDir = {1, 0, 0};
  d.LightDir = {0, 0, 1};
  DrawFacet(d, UnitSquare());
  EXPECT_EQ((TRgb{d.ColorR, d.ColorG, d.ColorB}), (TRgb{255, 188, 112}));
}

TEST(DrawFacet, ACollapsedFacetIsOneBlackPixel) {
  TDraw3D d;
  SetTopView(d, 40);
  d.LightDir = {0, 0, 1};
  DrawFacet(d, TFacet{});  // four corners at the origin: a zero normal
  EXPECT_EQ((TRgb{d.ColorR, d.ColorG, d.ColorB}), (TRgb{0, 0, 0}));
  ExpectBlock(d, 300, 300, 300, 300, {0, 0, 0});
}

}  // namespace
}  // namespace veltrane
