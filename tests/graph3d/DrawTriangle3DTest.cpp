#include <gtest/gtest.h>

#include <string>

#include "RasterFixture.h"
#include "common/FloatError.h"

namespace veltrane::test {
namespace {

constexpr TRgb kFacet{100, 150, 200};

// World (-10..10) x (-10..10) on 600 x 600 pixels, the picture plane z = 0
// seen from the eye (0, 0, 10), and a matrix that keeps x and y.
class DrawTriangle3D : public RasterTest {
 protected:
  void SetUp() override {
    RasterTest::SetUp();
    UseOverheadView(draw_);
  }

  static void UseOverheadView(TDraw3D& Target) {
    Target.SetWorldWindow(-10, 10, -10, 10);
    Target.Eye = {0, 0, 10};
    Target.ViewDir = {0, 0, 1};
    const double keepXY[3][2] = {{1, 0}, {0, 1}, {0, 0}};
    std::copy(&keepXY[0][0], &keepXY[0][0] + 6, &Target.ProjMatrix[0][0]);
  }
};

// Each projection kind moves the corners its own way before the same matrix
// and pixel mapping; the pixel triangle is filled in the order P1, P2, P3.
// A kind of no name, 1, projects in parallel as 0 does.
TEST_F(DrawTriangle3D, ProjectsMapsAndFillsAsItsProjectionKindSays) {
  using enum TProjectionKind;
  const struct {
    TProjectionKind Kind;
    TPoint3D P1, P2, P3;
    TPixelPoint A, B, C;
  } cases[] = {
      {Parallel, {0, 0, 0}, {1, 2, 5}, {-1, 0, 5}, {300, 300}, {330, 240}, {270, 300}},
      {TProjectionKind{1}, {0, 0, 0}, {1, 2, 5}, {-1, 0, 5}, {300, 300}, {330, 240}, {270, 300}},
      {Central, {0, 0, 0}, {1, 2, 5}, {-1, 0, 5}, {300, 300}, {360, 180}, {240, 300}},
      {Spherical, {0, 0, 0}, {3, 0, 6}, {0, 4, 7}, {300, 300}, {462, 300}, {300, 84}},
  };
  TDraw3D expected;
  expected.SetImageSize(600, 600);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.Kind));
    Clear();
    draw_.ProjKind = c.Kind;
    draw_.DrawTriangle3D(c.P1, c.P2, c.P3, kFacet.R, kFacet.G, kFacet.B);
    expected.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    expected.FillTriangle(c.A, c.B, c.C, kFacet.R, kFacet.G, kFacet.B);
    EXPECT_FALSE(Painted().empty());
    EXPECT_EQ(DifferingPixels(draw_, expected), TPixelSet{});
  }
}

TEST_F(DrawTriangle3D, ATinyTriangleAtTheOriginPaintsTheCentrePixel) {
  draw_.SetEye(draw_.Eye, 30, 25, 40);
  draw_.DrawTriangle3D({0, 0, 0}, {0.01, 0, 0}, {0, 0, 0.01}, kFacet.R, kFacet.G, kFacet.B);
  EXPECT_EQ(Painted(), (TPixelSet{{300, 300}}));
  EXPECT_EQ(PixelColour(draw_, 300, 300), kFacet);
}

// A fault of any corner is raised before anything of the triangle is drawn.
TEST_F(DrawTriangle3D, AFaultingCornerLeavesTheImageUntouched) {
  using enum TProjectionKind;
  const struct {
    std::string What;
    TProjectionKind Kind;
    TPoint3D LastCorner;
    TFault Expected;
  } cases[] = {
      {"corner level with the eye", Central, {3, 4, 10}, TFault::DivisionByZero},
      {"corner on the eye", Spherical, {0, 0, 10}, TFault::DivisionByZero},
      {"column beyond 32 bits", Parallel, {1e9, 0, 0}, TFault::InvalidOperation},
  };
  const TDraw3D before = draw_;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    draw_.ProjKind = c.Kind;
    try {
      draw_.DrawTriangle3D({0, 0, 0}, {1, 1, 0}, c.LastCorner, kFacet.R, kFacet.G, kFacet.B);
      ADD_FAILURE() << "no fault raised";
    } catch (const EFloatError& e) {
      EXPECT_EQ(e.Fault(), c.Expected);
    }
    EXPECT_EQ(DifferingPixels(draw_, before), TPixelSet{});
  }
}

// A formula that fails yields the coordinate 1e20. Such a corner is a point
// far out on its ray: it either raises a fault with the image untouched, or
// projects to a finite pixel and is filled like any triangle (or skipped when
// it falls outside). Never an undefined value, never a marker left behind.
TEST_F(DrawTriangle3D, AnErrorCoordinateFillsSkipsOrRaisesCleanly) {
  const double e = 1e20;
  const TPoint3D corners[] = {{e, 0, 0},  {0, e, 0},  {0, 0, e},  {e, e, e},
                              {-e, 0, 0}, {0, 0, -e}, {e, -e, 1}, {-e, -e, -e}};
  for (const double alpha : {30.0, 120.0, 300.0}) {
    draw_.SetEye(draw_.Eye, alpha, 25, 40);
    for (const auto& corner : corners) {
      SCOPED_TRACE(::testing::Message() << "alpha " << alpha << " corner (" << corner.x << ","
                                        << corner.y << "," << corner.z << ")");
      Clear();
      const TDraw3D before = draw_;
      try {
        draw_.DrawTriangle3D({0, 0, 0}, {1, 1, 0}, corner, kFacet.R, kFacet.G, kFacet.B);
      } catch (const EFloatError&) {
        EXPECT_EQ(DifferingPixels(draw_, before), TPixelSet{});
        continue;
      }
      const TPixelSet painted = Painted();
      EXPECT_EQ(PixelsOf(draw_, kFacet), painted);
      if (!painted.empty()) {
        EXPECT_TRUE(painted.contains({300, 300}));
      }
    }
  }
}

}  // namespace
}  // namespace veltrane::test
