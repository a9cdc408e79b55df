// Renderings of formulas whose long whole powers change from corner to corner:
// every corner would multiply out its own million steps. The rendering's
// budget of steps ends that, and the rendering still completes with its
// picture; the next rendering gets a budget of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PictureChecks.h"
#include "engine/Plotter.h"
#include "engine/RenderHost.h"

namespace veltrane {
namespace {

using testing::CountPixels;
using testing::IsFacetColour;
using testing::kBackground;
using testing::PictureColours;

// The default surface, each coordinate times a long power within a few
// thousandths of 1 whose base differs at every corner; the z factor divides.
TPanelState PerCornerPowers() {
  TPanelState panel;
  panel.EditRovX += "*(1+r/1e9+s/1e10)^1048576";
  panel.EditRovY += "*(1+r*s/1e12)^1000000";
  panel.EditRovZ += "*(1+s/1e9-r/1e10)^(-1048576)";
  return panel;
}

enum class TRenderingCall { Plocha, Sroubuj };

void Render(TPlotter& Plotter, const TPanelState& Panel, TRenderingCall Rendering) {
  TNullHost host;
  if (Rendering == TRenderingCall::Plocha) {
    Plotter.Plocha(Panel, host);
  } else {
    Plotter.Sroubuj(Panel, host);
  }
}

TEST(LongPowerRenderingTest, PerCornerPowersStillGiveTheSurface) {
  for (const TRenderingCall rendering : {TRenderingCall::Plocha, TRenderingCall::Sroubuj}) {
    SCOPED_TRACE(rendering == TRenderingCall::Plocha ? "Plocha" : "Sroubuj");
    TPlotter defaults;
    Render(defaults, TPanelState{}, rendering);
    TPlotter plotter;
    ASSERT_NO_THROW(Render(plotter, PerCornerPowers(), rendering));
    EXPECT_LE(plotter.CalculForm.RenderingPowerStepsLeft(), 0);
    EXPECT_EQ(plotter.Stats().Facets, defaults.Stats().Facets);
    // Factors this close to 1 move the surface by a pixel here and there.
    const int background = CountPixels(plotter.Draw3D, kBackground);
    const int defaultBackground = CountPixels(defaults.Draw3D, kBackground);
    EXPECT_NEAR(background, defaultBackground, defaultBackground / 50);
    for (const testing::TRgb& colour : PictureColours(plotter.Draw3D))
      EXPECT_TRUE(colour == kBackground || colour == testing::kMarker || IsFacetColour(colour));
  }
}

// A power of a thousand steps at every corner spends a million steps or so:
// the same number in every rendering, whatever the renderings before it spent.
TEST(LongPowerRenderingTest, EveryRenderingHasABudgetOfItsOwn) {
  TPanelState modest;
  modest.EditRovZ += "*(1+s/1e9)^1000";
  for (const TRenderingCall rendering : {TRenderingCall::Plocha, TRenderingCall::Sroubuj}) {
    SCOPED_TRACE(rendering == TRenderingCall::Plocha ? "Plocha" : "Sroubuj");
    TPlotter fresh;
    Render(fresh, modest, rendering);
    const int64_t stepsLeft = fresh.CalculForm.RenderingPowerStepsLeft();
    EXPECT_LT(stepsLeft, kRenderingPowerSteps - 100000);
    EXPECT_GT(stepsLeft, 0);

    TPlotter plotter;
    Render(plotter, PerCornerPowers(), TRenderingCall::Sroubuj);
    ASSERT_LE(plotter.CalculForm.RenderingPowerStepsLeft(), 0);
    Render(plotter, modest, rendering);
    EXPECT_EQ(plotter.CalculForm.RenderingPowerStepsLeft(), stepsLeft);
    Render(plotter, modest, rendering);
    EXPECT_EQ(plotter.CalculForm.RenderingPowerStepsLeft(), stepsLeft);
  }
}

}  // namespace
}  // namespace veltrane
