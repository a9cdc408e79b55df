// The whole-surface rendering: its counts, its store, its picture, and how
// it ends on errors and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "CountingHost.h"
#include "PictureChecks.h"
#include "common/FloatError.h"
#include "engine/Plotter.h"

namespace veltrane {
namespace {

using testing::CountPixels;
using testing::IsFacetColour;
using testing::kBackground;
using testing::kBlack;
using testing::kMarker;
using testing::PictureColours;
using testing::TCountingHost;

TPanelState Panel(const std::string& R1, const std::string& R2, const std::string& S1,
                  const std::string& S2) {
  TPanelState p;
  p.EditR1 = R1;
  p.EditR2 = R2;
  p.EditS1 = S1;
  p.EditS2 = S2;
  return p;
}

TPanelState FlatFormulas(TPanelState P = {}) {
  P.EditRovX = P.EditRovY = P.EditRovZ = "0";
  return P;
}

// One rendering of the defaults, shared by the tests that only look at it.
class PlochaDefaults : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Plotter = new TPlotter;
    Host = new TCountingHost;
    Plotter->Plocha(TPanelState{}, *Host);
  }
  static void TearDownTestSuite() {
    delete Plotter;
    delete Host;
  }
  static TPlotter* Plotter;
  static TCountingHost* Host;
};
TPlotter* PlochaDefaults::Plotter = nullptr;
TCountingHost* PlochaDefaults::Host = nullptr;

TEST_F(PlochaDefaults, CountsStepsAndHostCalls) {
  EXPECT_EQ(Plotter->Draw3D.RStep, 0.07849999999998544);
  EXPECT_EQ(Plotter->Draw3D.SStep, 0.15699999999997089);
  EXPECT_EQ(Plotter->Stats().Facets, 1722);
  EXPECT_EQ(Plotter->Stats().Bands, 81);
  EXPECT_EQ(Plotter->Stats().Repaints, 1);
  EXPECT_EQ(Host->Calls, (std::vector<std::string>{"show", "repaint"}));
}

TEST_F(PlochaDefaults, LeavesTheStoreSortedWithTheStripAndTheFirstCell) {
  const TFacetStore& store = *Plotter->Facets;
  for (int k = 1; k < 1722; ++k)
    ASSERT_LE(store[k - 1].Depth, store[k].Depth) << k;
  EXPECT_EQ(store[1722].Depth, 0);  // beyond the last facet the store is untouched

  // The strip's 21 facets are all there, in their sorted places.
  int stripFacets = 0;
  for (int k = 0; k < 1722; ++k)
    stripFacets += store[k].Corner[0].x == 0.05;
  EXPECT_EQ(stripFacets, 21);

  // The first grid cell, filled at index 21, starts at r = RMin, s = SMin.
  TCalculForm evaluator;
  evaluator.VarR = Plotter->Draw3D.RMin;
  evaluator.VarS = Plotter->Draw3D.SMin;
  TPoint3D first;
  std::string message;
  evaluator.EvaluateFormula(TPanelState{}.EditRovX, first.x, message);
  evaluator.EvaluateFormula(TPanelState{}.EditRovY, first.y, message);
  evaluator.EvaluateFormula(TPanelState{}.EditRovZ, first.z, message);
  const auto found = std::find_if(store.begin(), store.begin() + 1722,
                                  [&](const TFacet& F) { return F.Corner[0] == first; });
  ASSERT_NE(found, store.begin() + 1722);
}

TEST_F(PlochaDefaults, PaintsTheSurfaceOnTheBackgroundInFacetColoursOnly) {
  const auto colours = PictureColours(Plotter->Draw3D);
  EXPECT_TRUE(colours.count(kBackground));
  EXPECT_FALSE(colours.count(kMarker));
  for (const auto& c : colours) {
    if (c != kBackground) {
      EXPECT_TRUE(IsFacetColour(c))
          << std::get<0>(c) << "," << std::get<1>(c) << "," << std::get<2>(c);
    }
  }
  // The surface covers a good part of the picture, not a few stray pixels.
  EXPECT_GT(600 * 600 - CountPixels(Plotter->Draw3D, kBackground), 20000);
  // The image corners lie outside the surface.
  EXPECT_EQ(testing::PixelRgb(Plotter->Draw3D, 0, 0), kBackground);
  EXPECT_EQ(testing::PixelRgb(Plotter->Draw3D, 599, 599), kBackground);
}

struct TGridCase {
  TPanelState Limits;
  int Facets;
  int Bands;
};

TEST(Plocha, CountsCellsAsTheRoundedRunningParametersDecide) {
  const TGridCase cases[] = {
      {Panel("-3.14", "3.14", "3.14", "6.28"), 1722, 81},
      {Panel("0", "10", "0", "10"), 1722, 81},
      {Panel("0", "1", "0", "1"), 1641, 81},
      {Panel("-1", "1", "-1", "1"), 1701, 80},
      {Panel("1", "0", "0", "1"), 41, 1},    // reversed: one row
      {Panel("0", "1", "1", "0"), 102, 81},  // reversed: one cell per row
      // The quotient by 20, not the product with the double nearest 0.05.
      {Panel("-5.11", "3.85", "-2.5", "1.4"), 21 + 81 * 21, 81},
  };
  TPlotter plotter;
  TCountingHost host;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Limits.EditR1 + " " + c.Limits.EditR2 + " " + c.Limits.EditS1 + " " +
                 c.Limits.EditS2);
    plotter.Plocha(FlatFormulas(c.Limits), host);
    EXPECT_EQ(plotter.Stats().Facets, c.Facets);
    EXPECT_EQ(plotter.Stats().Bands, c.Bands);
  }
}

// The collapsed cells are painted black (one pixel each, at the origin's
// image), and the nearer strip facets paint over it.
TEST(Plocha, FlatFormulasCollapseTheGridButStillDrawTheStrip) {
  TPlotter plotter;
  TCountingHost host;
  plotter.Plocha(FlatFormulas(), host);
  const auto colours = PictureColours(plotter.Draw3D);
  EXPECT_FALSE(colours.count(kMarker));
  int stripColours = 0;
  for (const auto& c : colours) {
    EXPECT_TRUE(c == kBackground || IsFacetColour(c));
    stripColours += c != kBackground && c != kBlack;
  }
  EXPECT_GT(stripColours, 0);
  // Every grid facet collapsed onto the origin.
  for (int k = 0; k < plotter.Stats().Facets; ++k) {
    const TFacet& f = (*plotter.Facets)[k];
    if (f.Corner[0].x == 0.05) continue;  // the strip
    for (const auto& corner : f.Corner)
      ASSERT_EQ(corner, (TPoint3D{0, 0, 0}));
  }
}

TEST(Plocha, FormulasFailingEverywhereGiveTheErrorValueAndNoMessage) {
  TPlotter plotter;
  TCountingHost host;
  TPanelState p;
  p.EditRovX = "ln(0)";
  p.EditRovY = "1/0";
  p.EditRovZ = "sqrt(-1)";
  plotter.Plocha(p, host);
  EXPECT_EQ(plotter.Stats().Facets, 1722);
  int failed = 0;
  for (int k = 0; k < 1722; ++k) {
    const TFacet& f = (*plotter.Facets)[k];
    if (f.Corner[0].x == 0.05) continue;
    ++failed;
    for (const auto& corner : f.Corner)
      ASSERT_EQ(corner, (TPoint3D{1e20, 1e20, 1e20}));
  }
  EXPECT_EQ(failed, 1701);
}

// The rendering runs in a plotter whose image and store hold leftovers, so
// that what the failed rendering did and did not do can be told apart.
struct TFailureCase {
  const char* Name;
  std::function<void(TPanelState&)> Break;
  TFault Fault;
  bool Shown;  // the view was made visible and the image cleared
  int Facets;  // facets filled before the error
};

TEST(Plocha, AnErrorEndsTheRenderingAndWhatWasDoneStays) {
  const TFailureCase cases[] = {
      {"limit overflow", [](TPanelState& P) { P.EditX1 = "1e39"; }, TFault::Overflow, false, 0},
      {"equal x limits", [](TPanelState& P) { P.EditX2 = "-10"; }, TFault::DivisionByZero, true, 0},
      {"evaluator fault", [](TPanelState& P) { P.EditRovZ = "0^(-1)"; }, TFault::DivisionByZero,
       true, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPlotter plotter;
    plotter.Draw3D.ClearImage(0, 0, 0);
    TPanelState p;
    c.Break(p);
    TCountingHost host;
    try {
      plotter.Plocha(p, host);
      ADD_FAILURE() << "no fault";
    } catch (const EFloatError& e) {
      EXPECT_EQ(e.Fault(), c.Fault);
    }
    EXPECT_EQ(host.Count("repaint"), 0);
    EXPECT_EQ(host.Count("show"), c.Shown ? 1 : 0);
    EXPECT_EQ(CountPixels(plotter.Draw3D, c.Shown ? kBackground : kBlack), 600 * 600);
    EXPECT_EQ(plotter.Stats().Facets, c.Facets);
  }
}

struct TRefusalCase {
  TPanelState Limits;
  std::vector<std::string> Named;  // what the message must name
};

TEST(Plocha, RefusesAGridThatWouldNeverEndBeforeFillingAFacet) {
  const TRefusalCase cases[] = {
      {Panel("2", "2", "0", "1"), {"change the r limits", "same value"}},
      // Equal only after the 40-bit rounding.
      {Panel("1", "1.0000000000001", "0", "1"), {"change the r limits", "\"1.0000000000001\""}},
      {Panel("0", "1", "-0.5", "-0.5"), {"change the s limits", "same value"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Limits.EditR1 + " " + c.Limits.EditR2 + " " + c.Limits.EditS1 + " " +
                 c.Limits.EditS2);
    TPlotter plotter;
    (*plotter.Facets)[0].Depth = 12345;
    TCountingHost host;
    try {
      plotter.Plocha(c.Limits, host);
      ADD_FAILURE() << "not refused";
    } catch (const EFloatError& e) {
      EXPECT_EQ(e.Fault(), TFault::Refused);
      for (const auto& word : c.Named)
        EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
    }
    EXPECT_EQ((*plotter.Facets)[0].Depth, 12345);
    EXPECT_EQ(plotter.Stats().Facets, 0);
    EXPECT_EQ(host.Count("repaint"), 0);
  }
}

}  // namespace
}  // namespace veltrane
