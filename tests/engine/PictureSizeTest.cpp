// Renderings at other sizes than the view's: the plotter's whole-surface and
// progressive renderings against their plain form on a table of sizes
// (non-square, odd, the limits, beyond the widths that the fast machinery
// keeps runs for), and the sizes that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PictureChecks.h"
#include "common/FloatError.h"
#include "engine/Plotter.h"
#include "output/PictureSize.h"
#include "reference/PlainRenderings.h"

namespace veltrane {
namespace {

// Eye of the default view, digit for digit (see FastRenderingsTest).
#define EYE_X "31.395422688855831"
#define EYE_Y "18.126155740733001"
#define EYE_Z "16.904730469627978"

const TPanelState kDefaults{};
// From one grid point to the next, r grows by 0.0785 and s by 0.157, and both products then grow
// by 3.1416, about pi. Each cosine therefore swings between about 1 and -1, so x and y jump
// between 7 and -7 and every cell spans some 14 units each way. The slow z = 0.01*r keeps the
// bands at different heights.
const TPanelState kPictureSizedFacets{.EditRovX = "7*cos((r+3.14)*40.0204)",
                                      .EditRovY = "7*cos((s-3.14)*20.0102)",
                                      .EditRovZ = "0.01*r",
                                      .SpinEditBeta = "90"};
// At r = 0 the terms r*s, r*cos(s) and r all vanish, so that whole grid line falls on the eye. The
// grid meets it exactly: the step is 2.5 / 80 = 0.03125, and -1 + 32 * 0.03125 = 0 without
// rounding. Other limits could step over 0 and miss the fault.
const TPanelState kFaultInTheDrawing{.EditR1 = "-1",
                                     .EditR2 = "1.5",
                                     .EditRovX = EYE_X "+r*s",
                                     .EditRovY = EYE_Y "+r*cos(s)",
                                     .EditRovZ = EYE_Z "+r"};
const TPanelState kSmallWindow{
    .EditX1 = "-0.5", .EditX2 = "0.5", .EditY1 = "-0.5", .EditY2 = "0.5"};

enum class TRenderingWay { Whole, Progressive };

// Panel points to one of the constants above, which live as long as the program, so copies of a
// case stay valid.
struct TSizeCase {
  const char* Name;
  int32_t Width, Height;
  const TPanelState* Panel;
  TRenderingWay Rendering = TRenderingWay::Whole;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TSizeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TSizeCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

const TSizeCase kSizeCases[] = {
    {"smallest", 16, 16, &kDefaults},
    {"smallest, picture-sized facets", 16, 16, &kPictureSizedFacets},
    {"odd and not square", 601, 599, &kDefaults},
    {"wide", 1000, 333, &kDefaults},
    {"tall", 333, 1000, &kSmallWindow},
    {"tall, progressive", 333, 1000, &kDefaults, TRenderingWay::Progressive},
    {"odd, fault in the drawing", 357, 911, &kFaultInTheDrawing},
    {"odd, fault in the drawing, progressive", 357, 911, &kFaultInTheDrawing,
     TRenderingWay::Progressive},
    {"edges beyond the wide tracer", 2100, 700, &kPictureSizedFacets},
    {"widest with kept runs", 4096, 40, &kPictureSizedFacets},
    {"one wider than kept runs", 4097, 40, &kPictureSizedFacets},
    {"largest width", 8192, 16, &kDefaults},
    {"largest height", 16, 8192, &kPictureSizedFacets},
};

// What a rendering ends with: "done" or the error.
std::string Render(TPlotter& Plotter, const TSizeCase& Case, bool Plain) {
  TNullHost host;
  TRenderStats stats;
  try {
    if (Case.Rendering == TRenderingWay::Whole) {
      if (Plain) reference::PlainPlocha(Plotter, *Case.Panel, host, stats);
      if (!Plain) Plotter.Plocha(*Case.Panel, host);
    } else {
      if (Plain) reference::PlainSroubuj(Plotter, *Case.Panel, host, stats);
      if (!Plain) Plotter.Sroubuj(*Case.Panel, host);
    }
  } catch (const EFloatError& error) {
    // The text is returned, not checked, so that fast and plain must fail with the same words; the
    // caller still compares what each had drawn by then.
    return error.what();
  }
  return "done";
}

class PictureSizes : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(PictureSizes, FastRenderingMatchesThePlainOne) {
  const TSizeCase& testCase = GetParam();
  TPlotter fast, plain;
  SizePicture(fast.Draw3D, testCase.Width, testCase.Height);
  SizePicture(plain.Draw3D, testCase.Width, testCase.Height);
  EXPECT_EQ(Render(fast, testCase, false), Render(plain, testCase, true));
  ASSERT_EQ(fast.Draw3D.Width(), testCase.Width);
  ASSERT_EQ(fast.Draw3D.Height(), testCase.Height);
  EXPECT_EQ(testing::DifferingPixels(fast.Draw3D, plain.Draw3D), 0);
  // This compares bytes over the whole store: 0.0 and -0.0 count as different, and slots that no
  // facet filled must agree too.
  EXPECT_EQ(std::memcmp(fast.Facets->data(), plain.Facets->data(), sizeof(TFacetStore)), 0);
}

INSTANTIATE_TEST_SUITE_P(Engine, PictureSizes, ::testing::ValuesIn(kSizeCases),
                         [](const auto& Info) {
                           std::string Name;
                           // Test names may hold only letters, digits and underscores, and must
                           // differ: "odd and not square" becomes odd_and_not_square.
                           for (const char C : std::string(Info.param.Name))
                             Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
                           return Name;
                         });

// The picture of a larger size is the same view: the surface's pixels at
// twice the size lie where those of the view's size do, doubled.
TEST(PictureSizes, TwiceTheSizeShowsTheSameView) {
  TPlotter small, large;
  SizePicture(large.Draw3D, 1200, 1200);
  TNullHost host;
  small.Plocha(kDefaults, host);
  large.Plocha(kDefaults, host);
  int32_t agreeing = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 600; ++x)
      agreeing += (testing::PixelRgb(small.Draw3D, x, y) == testing::kBackground) ==
                  (testing::PixelRgb(large.Draw3D, 2 * x, 2 * y) == testing::kBackground);
  // More than 356,400 of the 360,000 sampled pixels must agree; the rest allows for outlines that
  // fall differently on the finer raster.
  EXPECT_GT(agreeing, 600 * 600 * 99 / 100);
}

TEST(PictureSizes, SizesBeyondTheLimitsAreRefusedAndChangeNothing) {
  const int32_t refused[][2] = {{15, 600},    {600, 15}, {8193, 600},     {600, 8193},    {0, 0},
                                {-600, -600}, {16, 0},   {INT32_MAX, 16}, {16, INT32_MIN}};
  TPlotter plotter;
  for (const auto& [Width, Height] : refused) {
    SCOPED_TRACE(std::to_string(Width) + " x " + std::to_string(Height));
    try {
      SizePicture(plotter.Draw3D, Width, Height);
      ADD_FAILURE() << "accepted";
    } catch (const EFloatError& error) {
      EXPECT_EQ(error.Fault(), TFault::Refused);
      EXPECT_NE(std::string(error.what()).find("from 16 to 8192 pixels"), std::string::npos)
          << error.what();
    }
    // One plotter serves all the sizes, so a refusal that had already stored one side, such as the
    // 16 of 16 x 0, would show here.
    EXPECT_EQ(plotter.Draw3D.Width(), 600);
    EXPECT_EQ(plotter.Draw3D.Height(), 600);
  }
}

}  // namespace
}  // namespace veltrane
