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
  TPlotter plotter;
  TCountingHost host;
  plotter.Sroubuj(TPanelState{}, host);

  EXPECT_EQ(plotter.Draw3D.RStep, 0.07849999999998544);
  EXPECT_EQ(plotter.Draw3D.SStep, 0.15699999999997089);
  EXPECT_EQ(plotter.Stats().Repaints, 81);
  EXPECT_EQ(plotter.Stats().Bands, 161);
  EXPECT_EQ(plotter.Stats().Facets, 3381);

  // The pause comes once, right after the first repaint, which shows one band.
  ASSERT_GE(host.Calls.size(), 3u);
  EXPECT_EQ(host.Calls[0], "show");
  EXPECT_EQ(host.Calls[1], "repaint");
  EXPECT_EQ(host.Calls[2], "sleep 3000");
  EXPECT_EQ(host.Count("sleep 3000"), 1);
  EXPECT_EQ(host.Count("repaint"), 81);
  EXPECT_EQ(host.Calls.size(), 1u + 81u + 1u);

  // The store holds every cell, sorted by the last pass, and no strip facet.
  const TFacetStore& store = *plotter.Facets;
  for (int k = 1; k < 3381; ++k)
    ASSERT_LE(store[k - 1].Depth, store[k].Depth);
  for (int k = 0; k < 3381; ++k)
    ASSERT_NE(store[k].Corner[0].x, 0.05);

  const auto colours = PictureColours(plotter.Draw3D);
  EXPECT_TRUE(colours.count(kBackground));
  EXPECT_FALSE(colours.count(kMarker));
  for (const auto& c : colours)
    EXPECT_TRUE(c == kBackground || IsFacetColour(c));
}

TEST(Sroubuj, RefusesReversedOrEqualRLimitsBeforeFillingAFacet) {
  const std::pair<std::string, std::string> cases[] = {{"1", "0"}, {"3", "3"}};
  for (const auto& [R1, R2] : cases) {
    SCOPED_TRACE(R1 + " " + R2);
    TPlotter plotter;
    (*plotter.Facets)[0].Depth = 12345;
    TCountingHost host;
    TPanelState p;
    p.EditR1 = R1;
    p.EditR2 = R2;
    try {
      plotter.Sroubuj(p, host);
      ADD_FAILURE() << "not refused";
    } catch (const EFloatError& e) {
      EXPECT_EQ(e.Fault(), TFault::Refused);
      const std::string message = e.what();
      EXPECT_NE(message.find(" r limit"), std::string::npos) << message;
      ASSERT_NE(e.Place(), nullptr);
      EXPECT_EQ(e.Place()->Fields, (std::vector<std::string>{"r1", "r2"}));
    }
    EXPECT_EQ((*plotter.Facets)[0].Depth, 12345);
    EXPECT_EQ(host.Count("repaint"), 0);
  }
}

TEST(Sroubuj, ReversedSLimitsEndWithOneCellPerBand) {
  TPlotter plotter;
  TCountingHost host;
  plotter.Sroubuj(TPanelState{.EditS1 = "1", .EditS2 = "0"}, host);
  EXPECT_EQ(plotter.Stats().Facets, plotter.Stats().Bands);
}

}  // namespace
}  // namespace veltrane
