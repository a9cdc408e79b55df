// The progressive rendering: strips, bands, repaints, the one pause, and the
// refusal of a run that would go downward forever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountingHost.h"
#include "PictureChecks.h"
#include "common/FloatError.h"
#include "engine/Plotter.h"

namespace veltrane {
namespace {

using testing::IsFacetColour;
using testing::kBackground;
using testing::kMarker;
using testing::PictureColours;
using testing::TCountingHost;

// The defaults make 273,861 facet draws: one run, checked whole.
TEST(Sroubuj, DefaultsMakeEightyOneStripsAndPauseOnceAfterTheFirst) {
  TPlotter Plotter;
  TCountingHost Host;
  Plotter.Sroubuj(TPanelState{}, Host);

  EXPECT_EQ(Plotter.Draw3D.RStep, 0.07849999999998544);
  EXPECT_EQ(Plotter.Draw3D.SStep, 0.15699999999997089);
  EXPECT_EQ(Plotter.Stats().Repaints, 81);
  EXPECT_EQ(Plotter.Stats().Bands, 161);
  EXPECT_EQ(Plotter.Stats().Facets, 3381);

  // The pause comes once, right after the first repaint, which shows one band.
  ASSERT_GE(Host.Calls.size(), 3u);
  EXPECT_EQ(Host.Calls[0], "show");
  EXPECT_EQ(Host.Calls[1], "repaint");
  EXPECT_EQ(Host.Calls[2], "sleep 3000");
  EXPECT_EQ(Host.Count("sleep 3000"), 1);
  EXPECT_EQ(Host.Count("repaint"), 81);
  EXPECT_EQ(Host.Calls.size(), 1u + 81u + 1u);

  // The store holds every cell, sorted by the last pass, and no strip facet.
  const TFacetStore& Store = *Plotter.Facets;
  for (int k = 1; k < 3381; ++k)
    ASSERT_LE(Store[k - 1].Depth, Store[k].Depth);
  for (int k = 0; k < 3381; ++k)
    ASSERT_NE(Store[k].Corner[0].x, 0.05);

  const auto Colours = PictureColours(Plotter.Draw3D);
  EXPECT_TRUE(Colours.count(kBackground));
  EXPECT_FALSE(Colours.count(kMarker));
  for (const auto& C : Colours)
    EXPECT_TRUE(C == kBackground || IsFacetColour(C));
}

TEST(Sroubuj, RefusesReversedOrEqualRLimitsBeforeFillingAFacet) {
  const std::pair<std::string, std::string> Cases[] = {{"1", "0"}, {"3", "3"}};
  for (const auto& [R1, R2] : Cases) {
    SCOPED_TRACE(R1 + " " + R2);
    TPlotter Plotter;
    (*Plotter.Facets)[0].Depth = 12345;
    TCountingHost Host;
    TPanelState P;
    P.EditR1 = R1;
    P.EditR2 = R2;
    try {
      Plotter.Sroubuj(P, Host);
      ADD_FAILURE() << "not refused";
    } catch (const EFloatError& E) {
      EXPECT_EQ(E.Fault(), TFault::Refused);
      const std::string Message = E.what();
      EXPECT_NE(Message.find(" r limit"), std::string::npos) << Message;
      ASSERT_NE(E.Place(), nullptr);
      EXPECT_EQ(E.Place()->Fields, (std::vector<std::string>{"r1", "r2"}));
    }
    EXPECT_EQ((*Plotter.Facets)[0].Depth, 12345);
    EXPECT_EQ(Host.Count("repaint"), 0);
  }
}

TEST(Sroubuj, ReversedSLimitsEndWithOneCellPerBand) {
  TPlotter Plotter;
  TCountingHost Host;
  Plotter.Sroubuj(TPanelState{.EditS1 = "1", .EditS2 = "0"}, Host);
  EXPECT_EQ(Plotter.Stats().Facets, Plotter.Stats().Bands);
}

}  // namespace
}  // namespace veltrane
