/*
 * Checks the raster's memory layout and the mapping from world coordinates to pixels. An image
 * gets its size first, then a world window, whose limits and the image size together give the
 * scales and offsets that the mapping applies before rounding to a 32-bit pixel. Positions outside
 * the image are returned as they are, while limits or values that give no representable result
 * must raise a fault.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/FloatError.h"
#include "graph3d/Draw3D.h"

namespace veltrane {
namespace {

TEST(ClearImage, WritesBlueGreenRedIntoEveryPixelOfContiguousRows) {
  TDraw3D draw;
  draw.SetImageSize(600, 600);
  ASSERT_EQ(draw.Width(), 600);
  ASSERT_EQ(draw.Height(), 600);
  // 600 pixels of 3 bytes make 1800 with no padding at the end of a row. The sizes are asserted
  // because the loops below step through the buffer by them.
  ASSERT_EQ(draw.BytesPerLine(), 1800);
  draw.ClearImage(255, 255, 230);
  for (int32_t y = 0; y < 600; ++y) {
    // A window shows the buffer as it stands: row y starts y lines in.
    ASSERT_EQ(draw.ScanLine(y), draw.Bits() + y * 1800);
    const uint8_t* row = draw.ScanLine(y);
    for (int32_t x = 0; x < 600; ++x) {
      ASSERT_EQ(row[3 * x], 230) << "column " << x << " row " << y;
      ASSERT_EQ(row[3 * x + 1], 255) << "column " << x << " row " << y;
      ASSERT_EQ(row[3 * x + 2], 255) << "column " << x << " row " << y;
    }
  }
  // The first colour has equal red and green, so it can't show those two exchanged. Three
  // different values can, read here from the last pixel of the buffer.
  draw.ClearImage(1, 2, 3);
  const uint8_t* lastPixel = draw.ScanLine(599) + 3 * 599;
  EXPECT_EQ(lastPixel[0], 3);
  EXPECT_EQ(lastPixel[1], 2);
  EXPECT_EQ(lastPixel[2], 1);
}

TEST(SetWorldWindow, SetsScalesAndOffsetsFromTheImageSize) {
  TDraw3D draw;
  draw.SetImageSize(600, 600);
  draw.SetWorldWindow(-10, 10, -10, 10);
  EXPECT_EQ(draw.ScaleX, 30);
  EXPECT_EQ(draw.ScaleY, 30);
  EXPECT_EQ(draw.OffsetX, 300);
  EXPECT_EQ(draw.OffsetY, 300);

  // ScaleX = 200 / (3 - 1) = 100 and ScaleY = 100 / (6 + 4) = 10. OffsetX is minus XMin times its
  // scale, but OffsetY is YMax times its scale, 6 * 10 = 60, because rows count downwards from the
  // top limit.
  draw.SetImageSize(200, 100);
  draw.SetWorldWindow(1, 3, -4, 6);
  EXPECT_EQ(draw.ScaleX, 100);
  EXPECT_EQ(draw.ScaleY, 10);
  EXPECT_EQ(draw.OffsetX, -100);
  EXPECT_EQ(draw.OffsetY, 60);
}

enum class TAxis { X, Y };

struct TWindow {
  double XMin, XMax, YMin, YMax;
};

int32_t MapToPixel(const TDraw3D& Draw, TAxis Axis, double Value) {
  return Axis == TAxis::X ? Draw.WorldToPixelX(Value) : Draw.WorldToPixelY(Value);
}

TEST(WorldToPixel, MapsTheWindowOntoTheImageRoundingHalvesToEven) {
  // The unit window has scale 1, so an x value reaches the rounding unchanged, while y becomes 600
  // - y: 597.5 gives 2.5 and rounds to 2, and 0.5 gives 599.5 and rounds to 600.
  const TWindow centred{-10, 10, -10, 10}, unit{0, 600, 0, 600};
  struct {
    TWindow Window;
    TAxis Axis;
    double Value;
    int32_t Expected;
  } const cases[] = {
      {centred, TAxis::X, 0, 300},
      {centred, TAxis::Y, 0, 300},
      {centred, TAxis::X, 10, 600},  // one past the last column: not clamped
      {centred, TAxis::X, -10, 0},
      {centred, TAxis::Y, 10, 0},
      {centred, TAxis::Y, -10, 600},
      {centred, TAxis::X, -20, -300},
      {unit, TAxis::X, 2.5, 2},
      {unit, TAxis::X, 3.5, 4},
      {unit, TAxis::X, 2.4999999, 2},
      {unit, TAxis::X, -0.5, 0},
      {unit, TAxis::X, -1.5, -2},
      {unit, TAxis::Y, 597.5, 2},
      {unit, TAxis::Y, 0.5, 600},
      {unit, TAxis::X, 2147483647, 2147483647},
      {unit, TAxis::X, -2147483648.5, -2147483648},
      // Reversed limits mirror the picture.
      {{10, -10, -10, 10}, TAxis::X, 10, 0},
      {{10, -10, -10, 10}, TAxis::X, -10, 600},
      {{-10, 10, 10, -10}, TAxis::Y, 10, 600},
  };
  TDraw3D draw;
  draw.SetImageSize(600, 600);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "window " << c.Window.XMin << ".." << c.Window.XMax << " x " << c.Window.YMin
                 << ".." << c.Window.YMax << ", " << (c.Axis == TAxis::X ? "x=" : "y=") << c.Value);
    draw.SetWorldWindow(c.Window.XMin, c.Window.XMax, c.Window.YMin, c.Window.YMax);
    EXPECT_EQ(MapToPixel(draw, c.Axis, c.Value), c.Expected);
  }
}

TEST(WorldWindow, FaultsAreRaisedNeverClamped) {
  TDraw3D draw;
  draw.SetImageSize(600, 600);
  // The scale 600 / 1e-320 exceeds the largest double, about 1.8e308. In the half cases
  // 2147483647.5 rounds to the even 2147483648, one past the largest 32-bit value, and
  // -2147483649.5 to -2147483650, two below the smallest.
  struct {
    const char* What;
    TWindow Window;
    TAxis Axis;
    double Value;
    TFault Expected;
  } const cases[] = {
      {"equal x limits", {5, 5, -10, 10}, TAxis::X, 0, TFault::DivisionByZero},
      {"equal y limits", {-10, 10, 3, 3}, TAxis::Y, 0, TFault::DivisionByZero},
      {"scale beyond the double range", {0, 1e-320, 0, 1}, TAxis::X, 0, TFault::Overflow},
      {"column beyond 32 bits", {-10, 10, -10, 10}, TAxis::X, 1e9, TFault::InvalidOperation},
      {"row beyond 32 bits", {-10, 10, -10, 10}, TAxis::Y, -1e20, TFault::InvalidOperation},
      {"half rounding up past 32 bits",
       {0, 600, 0, 600},
       TAxis::X,
       2147483647.5,
       TFault::InvalidOperation},
      {"half rounding down past 32 bits",
       {0, 600, 0, 600},
       TAxis::X,
       -2147483649.5,
       TFault::InvalidOperation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      // Both calls stand inside the try block, so a case passes whichever of them raises the
      // expected fault.
      draw.SetWorldWindow(c.Window.XMin, c.Window.XMax, c.Window.YMin, c.Window.YMax);
      MapToPixel(draw, c.Axis, c.Value);
      ADD_FAILURE() << "no fault raised";
    } catch (const EFloatError& e) {
      EXPECT_EQ(e.Fault(), c.Expected);
      EXPECT_STREQ(e.what(), EFloatError::DefaultMessage(c.Expected));
    }
  }
}

}  // namespace
}  // namespace veltrane
