/*
 * Checks the steps that take a world point to the picture: the view direction and matrix set from
 * the eye angles, the central and spherical moves of a point, and the matrix product that gives
 * plane coordinates. Expected values come from closed formulas or from small cases that can be
 * worked by hand, with a tolerance where sines, cosines or roots round the result. Views or points
 * with no defined projection must raise a division by zero. Pixel mapping and drawing play no part
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/FloatError.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Vectors.h"

namespace veltrane {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

void ExpectPointNear(const TPoint3D& Actual, const TPoint3D& Expected, double Tolerance) {
  EXPECT_NEAR(Actual.x, Expected.x, Tolerance);
  EXPECT_NEAR(Actual.y, Expected.y, Tolerance);
  EXPECT_NEAR(Actual.z, Expected.z, Tolerance);
}

void ExpectMatrixNear(const TDraw3D& Draw, const double (&Expected)[3][2], double Tolerance) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 2; ++column) {
      EXPECT_NEAR(Draw.ProjMatrix[row][column], Expected[row][column], Tolerance)
          << "row " << row << " column " << column;
    }
  }
}

TEST(SetEye, DefaultViewGivesEyeViewDirectionAndMatrix) {
  TDraw3D draw;
  draw.SetEye(draw.Eye, 30, 25, 40);
  EXPECT_EQ(draw.ProjKind, TProjectionKind::Central);
  // The eye lies 40 units along the view direction: x = 40 cos 25 cos 30 = 31.3954 and z = 40 sin
  // 25 = 16.9047. The tolerance is half a unit of the last decimal written.
  ExpectPointNear(draw.Eye, {31.3954, 18.1262, 16.9047}, 5e-5);
  ExpectPointNear(draw.ViewDir, {0.78489, 0.45315, 0.42262}, 5e-6);
  EXPECT_NEAR(VectorLength(draw.ViewDir), 1, 1e-15);
  ExpectPointNear(draw.Eye, {40 * draw.ViewDir.x, 40 * draw.ViewDir.y, 40 * draw.ViewDir.z}, 1e-13);
  ExpectMatrixNear(draw, {{-0.50000, -0.36600}, {0.86603, -0.21131}, {0, 0.90631}}, 5e-6);
}

TEST(SetEye, SecondQuadrantIsRestoredByExchangingRows) {
  TDraw3D draw;
  draw.SetEye(draw.Eye, 120, 25, 40);
  // 120 degrees is a quarter turn past 30, so the y row here equals the x row of the 30 degree
  // view, and the x row is that view's y row with its signs reversed.
  ExpectMatrixNear(draw, {{-0.86603, 0.21131}, {-0.50000, -0.36600}, {0, 0.90631}}, 5e-6);
  ExpectPointNear(draw.ViewDir, {-0.45315, 0.78489, 0.42262}, 5e-6);
}

// The trace-triangle construction with its quadrant restoration must give
// the plain orthographic view matrix for every horizontal angle off the axes.
TEST(SetEye, MatchesTheOrthographicViewMatrixInEveryQuadrant) {
  // The angles crowd both sides of 90 and 270 degrees, where the quadrant changes, without
  // touching the axes. With the five vertical angles they make 80 views, all set on the same
  // object.
  const double alphas[] = {0.05, 10,  30,  45,  60,     89.95,  90.05, 120,
                           179,  181, 200, 250, 269.95, 270.05, 300,   359.95};
  const double betas[] = {0.05, 25, 45, 80, 89.95};
  TDraw3D draw;
  for (double alpha : alphas) {
    for (double beta : betas) {
      SCOPED_TRACE(::testing::Message() << "alpha " << alpha << " beta " << beta);
      draw.SetEye(draw.Eye, alpha, beta, 40);
      const double a = alpha * kDegree, b = beta * kDegree;
      // Both columns are unit vectors at right angles to the view direction (cos a cos b, sin a
      // cos b, sin b): the first is horizontal in the world, the second points up the picture.
      const double expected[3][2] = {{-std::sin(a), -std::cos(a) * std::sin(b)},
                                     {std::cos(a), -std::sin(a) * std::sin(b)},
                                     {0, std::cos(b)}};
      ExpectMatrixNear(draw, expected, 1e-12);
    }
  }
}

TEST(SetEye, AZeroAngleDividesByZero) {
  // Either angle at zero is enough: 200 with 0 fails on the vertical angle alone, 0 with 25 on the
  // horizontal one.
  const struct { double Alpha, Beta; } cases[] = {{0, 25}, {30, 0}, {200, 0}, {0, 0}};
  TDraw3D draw;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << c.Alpha << " beta " << c.Beta);
    try {
      draw.SetEye(draw.Eye, c.Alpha, c.Beta, 40);
      ADD_FAILURE() << "no fault raised";
    } catch (const EFloatError& e) {
      EXPECT_EQ(e.Fault(), TFault::DivisionByZero);
      EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
  }
}

TEST(SetLight, GivesTheUnitVectorOfTheLightAngles) {
  TDraw3D draw;
  // x = cos 60 cos 30 = 0.433, y = sin 60 cos 30 = 0.75 and z = sin 30 = 0.5. The negative second
  // angle further down must give a negative z.
  draw.SetLight(draw.LightDir, 60, 30);
  ExpectPointNear(draw.LightDir, {0.43301, 0.75000, 0.50000}, 5e-6);
  draw.SetLight(draw.LightDir, 210, -40);
  ExpectPointNear(draw.LightDir,
                  {std::cos(210 * kDegree) * std::cos(40 * kDegree),
                   std::sin(210 * kDegree) * std::cos(40 * kDegree), -std::sin(40 * kDegree)},
                  1e-15);
}

TEST(ProjectPoint, AppliesOneMatrixRowPerWorldAxis) {
  TDraw3D draw;
  // With the point (1, 10, 100) each digit of the result shows one matrix entry: 1 + 30 + 500 =
  // 531 and 2 + 40 + 600 = 642. Swapped rows or columns would change the digits.
  const double matrix[3][2] = {{1, 2}, {3, 4}, {5, 6}};
  std::copy(&matrix[0][0], &matrix[0][0] + 6, &draw.ProjMatrix[0][0]);
  TPoint2D q;
  draw.ProjectPoint({1, 10, 100}, q);
  EXPECT_EQ(q, (TPoint2D{531, 642}));
}

// Eye (0, 0, 10) looking down onto the plane z = 0.
TDraw3D OverheadEye() {
  TDraw3D draw;
  draw.Eye = {0, 0, 10};
  draw.ViewDir = {0, 0, 1};
  return draw;
}

TEST(PerspectivePoint, MovesAPointAlongItsRayOntoThePicturePlane) {
  const TDraw3D draw = OverheadEye();
  // The eye is 10 above the plane, so x and y are scaled by 10 / (10 - z): z = 5 doubles them, z =
  // 15 multiplies them by -2, and z = -10 halves 1e20 to 5e19.
  const struct {
    TPoint3D P, Expected;
  } cases[] = {
      {{1, 2, 5}, {2, 4, 0}},         {{3, -4, 0}, {3, -4, 0}},  // on the plane: stays
      {{0, 0, 0}, {0, 0, 0}},                                    // the origin stays
      {{1, 2, 15}, {-2, -4, 0}},  // behind the eye: through it to the other side
      {{1e20, 0, -10}, {5e19, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "P=(" << c.P.x << "," << c.P.y << "," << c.P.z << ")");
    TPoint3D q;
    draw.PerspectivePoint(c.P, q);
    EXPECT_EQ(q, c.Expected);
  }
}

TEST(PerspectivePoint, KeepsTheOriginAndThePicturePlaneForAnyEye) {
  const struct {
    double Alpha, Beta, Distance;
  } views[] = {{30, 25, 40}, {120, 25, 40}, {300, 70, 5}, {200, 0.05, 1000}};
  TDraw3D draw;
  for (const auto& v : views) {
    SCOPED_TRACE(::testing::Message() << "view " << v.Alpha << "/" << v.Beta << "/" << v.Distance);
    draw.SetEye(draw.Eye, v.Alpha, v.Beta, v.Distance);
    TPoint3D q;
    draw.PerspectivePoint({0, 0, 0}, q);
    EXPECT_EQ(q, (TPoint3D{0, 0, 0}));
    TPoint2D picture;
    draw.ProjectPoint(q, picture);
    EXPECT_EQ(picture, (TPoint2D{0, 0}));

    // A point of the picture plane: perpendicular to the view direction.
    TPoint3D inPlane;
    // The cross product with a vertical vector is horizontal and has length 3 cos beta, about 2.72
    // for 25 degrees. It would vanish only for a vertical view, which none of these is.
    CrossProduct(draw.ViewDir, {0, 0, 3}, inPlane);
    draw.PerspectivePoint(inPlane, q);
    ExpectPointNear(q, inPlane, 1e-12);
  }
}

TEST(PerspectivePoint, APointLevelWithTheEyeDividesByZero) {
  const TDraw3D draw = OverheadEye();
  TPoint3D q;
  try {
    // The ray from the eye through this point runs parallel to the picture plane, so the divisor
    // 10 - 10 is zero.
    draw.PerspectivePoint({3, 4, 10}, q);
    ADD_FAILURE() << "no fault raised";
  } catch (const EFloatError& e) {
    EXPECT_EQ(e.Fault(), TFault::DivisionByZero);
  }
}

TEST(SphericalPoint, MovesAPointToDistanceEyeLengthLessOneFromTheEye) {
  const TDraw3D draw = OverheadEye();
  TPoint3D q;
  draw.SphericalPoint({0, 0, 0}, q);
  ExpectPointNear(q, {0, 0, 1}, 1e-14);
  // The offset from the eye is (3, 0, -4), of length 5. Stretched to length 9 it becomes (5.4, 0,
  // -7.2), which added to the eye gives (5.4, 0, 2.8).
  draw.SphericalPoint({3, 0, 6}, q);
  ExpectPointNear(q, {5.4, 0, 2.8}, 1e-14);
  try {
    // The eye itself has no direction from the eye: its offset has length zero, and the scaling
    // would divide by it.
    draw.SphericalPoint(draw.Eye, q);
    ADD_FAILURE() << "no fault raised";
  } catch (const EFloatError& e) {
    EXPECT_EQ(e.Fault(), TFault::DivisionByZero);
  }
}

}  // namespace
}  // namespace veltrane
