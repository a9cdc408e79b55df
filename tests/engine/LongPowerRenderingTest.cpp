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
  TPanelState Panel;
  Panel.EditRovX += "*(1+r/1e9+s/1e10)^1048576";
  Panel.EditRovY += "*(1+r*s/1e12)^1000000";
  Panel.EditRovZ += "*(1+s/1e9-r/1e10)^(-1048576)";
  return Panel;
}

enum class TRenderingCall { Plocha, Sroubuj };

void Render(TPlotter& Plotter, const TPanelState& Panel, TRenderingCall Rendering) {
  TNullHost Host;
  if (Rendering == TRenderingCall::Plocha) {
    Plotter.Plocha(Panel, Host);
  } else {
    Plotter.Sroubuj(Panel, Host);
  }
}

TEST(LongPowerRenderingTest, PerCornerPowersStillGiveTheSurface) {
  for (const TRenderingCall Rendering : {TRenderingCall::Plocha, TRenderingCall::Sroubuj}) {
    SCOPED_TRACE(Rendering == TRenderingCall::Plocha ? "Plocha" : "Sroubuj");
    TPlotter Defaults;
    Render(Defaults, TPanelState{}, Rendering);
    TPlotter Plotter;
    ASSERT_NO_THROW(Render(Plotter, PerCornerPowers(), Rendering));
    EXPECT_LE(Plotter.CalculForm.RenderingPowerStepsLeft(), 0);
    EXPECT_EQ(Plotter.Stats().Facets, Defaults.Stats().Facets);
    // Factors this close to 1 move the surface by a pixel here and there.
    const int Background = CountPixels(Plotter.Draw3D, kBackground);
    const int DefaultBackground = CountPixels(Defaults.Draw3D, kBackground);
    EXPECT_NEAR(Background, DefaultBackground, DefaultBackground / 50);
    for (const testing::TRgb& Colour : PictureColours(Plotter.Draw3D))
      EXPECT_TRUE(Colour == kBackground || Colour == testing::kMarker || IsFacetColour(Colour));
  }
}

// A power of a thousand steps at every corner spends a million steps or so:
// the same number in every rendering, whatever the renderings before it spent.
TEST(LongPowerRenderingTest, EveryRenderingHasABudgetOfItsOwn) {
  TPanelState Modest;
  Modest.EditRovZ += "*(1+s/1e9)^1000";
  for (const TRenderingCall Rendering : {TRenderingCall::Plocha, TRenderingCall::Sroubuj}) {
    SCOPED_TRACE(Rendering == TRenderingCall::Plocha ? "Plocha" : "Sroubuj");
    TPlotter Fresh;
    Render(Fresh, Modest, Rendering);
    const int64_t StepsLeft = Fresh.CalculForm.RenderingPowerStepsLeft();
    EXPECT_LT(StepsLeft, kRenderingPowerSteps - 100000);
    EXPECT_GT(StepsLeft, 0);

    TPlotter Plotter;
    Render(Plotter, PerCornerPowers(), TRenderingCall::Sroubuj);
    ASSERT_LE(Plotter.CalculForm.RenderingPowerStepsLeft(), 0);
    Render(Plotter, Modest, Rendering);
    EXPECT_EQ(Plotter.CalculForm.RenderingPowerStepsLeft(), StepsLeft);
    Render(Plotter, Modest, Rendering);
    EXPECT_EQ(Plotter.CalculForm.RenderingPowerStepsLeft(), StepsLeft);
  }
}

}  // namespace
}  // namespace veltrane
