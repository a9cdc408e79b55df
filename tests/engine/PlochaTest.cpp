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
  TPanelState P;
  P.EditR1 = R1;
  P.EditR2 = R2;
  P.EditS1 = S1;
  P.EditS2 = S2;
  return P;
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
  const TFacetStore& Store = *Plotter->Facets;
  for (int k = 1; k < 1722; ++k)
    ASSERT_LE(Store[k - 1].Depth, Store[k].Depth) << k;
  EXPECT_EQ(Store[1722].Depth, 0);  // beyond the last facet the store is untouched

  // The strip's 21 facets are all there, in their sorted places.
  int StripFacets = 0;
  for (int k = 0; k < 1722; ++k)
    StripFacets += Store[k].Corner[0].x == 0.05;
  EXPECT_EQ(StripFacets, 21);

  // The first grid cell, filled at index 21, starts at r = RMin, s = SMin.
  TCalculForm Evaluator;
  Evaluator.VarR = Plotter->Draw3D.RMin;
  Evaluator.VarS = Plotter->Draw3D.SMin;
  TPoint3D First;
  std::string Message;
  Evaluator.EvaluateFormula(TPanelState{}.EditRovX, First.x, Message);
  Evaluator.EvaluateFormula(TPanelState{}.EditRovY, First.y, Message);
  Evaluator.EvaluateFormula(TPanelState{}.EditRovZ, First.z, Message);
  const auto Found = std::find_if(Store.begin(), Store.begin() + 1722,
                                  [&](const TFacet& F) { return F.Corner[0] == First; });
  ASSERT_NE(Found, Store.begin() + 1722);
}

TEST_F(PlochaDefaults, PaintsTheSurfaceOnTheBackgroundInFacetColoursOnly) {
  const auto Colours = PictureColours(Plotter->Draw3D);
  EXPECT_TRUE(Colours.count(kBackground));
  EXPECT_FALSE(Colours.count(kMarker));
  for (const auto& C : Colours) {
    if (C != kBackground) {
      EXPECT_TRUE(IsFacetColour(C))
          << std::get<0>(C) << "," << std::get<1>(C) << "," << std::get<2>(C);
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
  const TGridCase Cases[] = {
      {Panel("-3.14", "3.14", "3.14", "6.28"), 1722, 81},
      {Panel("0", "10", "0", "10"), 1722, 81},
      {Panel("0", "1", "0", "1"), 1641, 81},
      {Panel("-1", "1", "-1", "1"), 1701, 80},
      {Panel("1", "0", "0", "1"), 41, 1},    // reversed: one row
      {Panel("0", "1", "1", "0"), 102, 81},  // reversed: one cell per row
      // The quotient by 20, not the product with the double nearest 0.05.
      {Panel("-5.11", "3.85", "-2.5", "1.4"), 21 + 81 * 21, 81},
  };
  TPlotter Plotter;
  TCountingHost Host;
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Limits.EditR1 + " " + C.Limits.EditR2 + " " + C.Limits.EditS1 + " " +
                 C.Limits.EditS2);
    Plotter.Plocha(FlatFormulas(C.Limits), Host);
    EXPECT_EQ(Plotter.Stats().Facets, C.Facets);
    EXPECT_EQ(Plotter.Stats().Bands, C.Bands);
  }
}

// The collapsed cells are painted black (one pixel each, at the origin's
// image), and the nearer strip facets paint over it.
TEST(Plocha, FlatFormulasCollapseTheGridButStillDrawTheStrip) {
  TPlotter Plotter;
  TCountingHost Host;
  Plotter.Plocha(FlatFormulas(), Host);
  const auto Colours = PictureColours(Plotter.Draw3D);
  EXPECT_FALSE(Colours.count(kMarker));
  int StripColours = 0;
  for (const auto& C : Colours) {
    EXPECT_TRUE(C == kBackground || IsFacetColour(C));
    StripColours += C != kBackground && C != kBlack;
  }
  EXPECT_GT(StripColours, 0);
  // Every grid facet collapsed onto the origin.
  for (int k = 0; k < Plotter.Stats().Facets; ++k) {
    const TFacet& F = (*Plotter.Facets)[k];
    if (F.Corner[0].x == 0.05) continue;  // the strip
    for (const auto& Corner : F.Corner)
      ASSERT_EQ(Corner, (TPoint3D{0, 0, 0}));
  }
}

TEST(Plocha, FormulasFailingEverywhereGiveTheErrorValueAndNoMessage) {
  TPlotter Plotter;
  TCountingHost Host;
  TPanelState P;
  P.EditRovX = "ln(0)";
  P.EditRovY = "1/0";
  P.EditRovZ = "sqrt(-1)";
  Plotter.Plocha(P, Host);
  EXPECT_EQ(Plotter.Stats().Facets, 1722);
  int Failed = 0;
  for (int k = 0; k < 1722; ++k) {
    const TFacet& F = (*Plotter.Facets)[k];
    if (F.Corner[0].x == 0.05) continue;
    ++Failed;
    for (const auto& Corner : F.Corner)
      ASSERT_EQ(Corner, (TPoint3D{1e20, 1e20, 1e20}));
  }
  EXPECT_EQ(Failed, 1701);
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
  const TFailureCase Cases[] = {
      {"limit overflow", [](TPanelState& P) { P.EditX1 = "1e39"; }, TFault::Overflow, false, 0},
      {"equal x limits", [](TPanelState& P) { P.EditX2 = "-10"; }, TFault::DivisionByZero, true, 0},
      {"evaluator fault", [](TPanelState& P) { P.EditRovZ = "0^(-1)"; }, TFault::DivisionByZero,
       true, 21},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPlotter Plotter;
    Plotter.Draw3D.ClearImage(0, 0, 0);
    TPanelState P;
    C.Break(P);
    TCountingHost Host;
    try {
      Plotter.Plocha(P, Host);
      ADD_FAILURE() << "no fault";
    } catch (const EFloatError& E) {
      EXPECT_EQ(E.Fault(), C.Fault);
    }
    EXPECT_EQ(Host.Count("repaint"), 0);
    EXPECT_EQ(Host.Count("show"), C.Shown ? 1 : 0);
    EXPECT_EQ(CountPixels(Plotter.Draw3D, C.Shown ? kBackground : kBlack), 600 * 600);
    EXPECT_EQ(Plotter.Stats().Facets, C.Facets);
  }
}

struct TRefusalCase {
  TPanelState Limits;
  std::vector<std::string> Named;  // what the message must name
};

TEST(Plocha, RefusesAGridThatWouldNeverEndBeforeFillingAFacet) {
  const TRefusalCase Cases[] = {
      {Panel("2", "2", "0", "1"), {"change the r limits", "same value"}},
      // Equal only after the 40-bit rounding.
      {Panel("1", "1.0000000000001", "0", "1"), {"change the r limits", "\"1.0000000000001\""}},
      {Panel("0", "1", "-0.5", "-0.5"), {"change the s limits", "same value"}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Limits.EditR1 + " " + C.Limits.EditR2 + " " + C.Limits.EditS1 + " " +
                 C.Limits.EditS2);
    TPlotter Plotter;
    (*Plotter.Facets)[0].Depth = 12345;
    TCountingHost Host;
    try {
      Plotter.Plocha(C.Limits, Host);
      ADD_FAILURE() << "not refused";
    } catch (const EFloatError& E) {
      EXPECT_EQ(E.Fault(), TFault::Refused);
      for (const auto& Word : C.Named)
        EXPECT_NE(std::string(E.what()).find(Word), std::string::npos) << E.what();
    }
    EXPECT_EQ((*Plotter.Facets)[0].Depth, 12345);
    EXPECT_EQ(Plotter.Stats().Facets, 0);
    EXPECT_EQ(Host.Count("repaint"), 0);
  }
}

}  // namespace
}  // namespace veltrane
