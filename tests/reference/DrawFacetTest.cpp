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
  TFacet F;
  F.Corner[0] = {0, 0, 0};
  F.Corner[1] = {0, 1, 0};
  F.Corner[2] = {1, 1, 0};
  F.Corner[3] = {1, 0, 0};
  return F;
}

// Every pixel: the colour inside the block [X0..X1] x [Y0..Y1], the
// background elsewhere.
void ExpectBlock(const TDraw3D& D, int X0, int X1, int Y0, int Y1, const TRgb& Colour) {
  int Wrong = 0;
  for (int Y = 0; Y < D.Height(); ++Y) {
    for (int X = 0; X < D.Width(); ++X) {
      const bool Inside = X >= X0 && X <= X1 && Y >= Y0 && Y <= Y1;
      Wrong += PixelRgb(D, X, Y) != (Inside ? Colour : kBackground);
    }
  }
  EXPECT_EQ(Wrong, 0);
}

struct TShadeCase {
  const char* Name;
  double EyeHeight;
  TPoint3D Light;
  TRgb Colour;
};

TEST(DrawFacet, PicksTheSideAndScalesByTheLight) {
  const double Sin60 = std::sqrt(3.0) / 2;
  const double Far = std::sqrt(1 - 0.999 * 0.999);
  const TShadeCase Cases[] = {
      {"back, lit from above", 40, {0, 0, 1}, {255, 188, 112}},
      {"back, light behind it", 40, {0, 0, -1}, {0, 0, 0}},
      {"front, lit from below", -40, {0, 0, -1}, {143, 235, 255}},
      {"front, light behind it", -40, {0, 0, 1}, {0, 0, 0}},
      {"front at |cos| 0.5: truncated", -40, {Sin60, 0, -0.5}, {71, 117, 127}},
      {"front at |cos| 0.999: truncated", -40, {Far, 0, -0.999}, {142, 234, 254}},
      {"back, light in the facet's plane", 40, {1, 0, 0}, {0, 0, 0}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDraw3D D;
    SetTopView(D, C.EyeHeight);
    D.LightDir = C.Light;
    DrawFacet(D, UnitSquare());
    EXPECT_EQ((TRgb{D.ColorR, D.ColorG, D.ColorB}), C.Colour);
    // Both triangles together cover the square's pixels, and nothing else.
    ExpectBlock(D, 300, 330, 270, 300, C.Colour);
  }
}

TEST(DrawFacet, AFacetSeenEdgeOnShowsItsBack) {
  TDraw3D D;
  SetTopView(D, 40);
  D.Eye = {40, 0, 0};  // in the facet's plane
  D.ViewDir = {1, 0, 0};
  D.LightDir = {0, 0, 1};
  DrawFacet(D, UnitSquare());
  EXPECT_EQ((TRgb{D.ColorR, D.ColorG, D.ColorB}), (TRgb{255, 188, 112}));
}

TEST(DrawFacet, ACollapsedFacetIsOneBlackPixel) {
  TDraw3D D;
  SetTopView(D, 40);
  D.LightDir = {0, 0, 1};
  DrawFacet(D, TFacet{});  // four corners at the origin: a zero normal
  EXPECT_EQ((TRgb{D.ColorR, D.ColorG, D.ColorB}), (TRgb{0, 0, 0}));
  ExpectBlock(D, 300, 300, 300, 300, {0, 0, 0});
}

}  // namespace
}  // namespace veltrane
