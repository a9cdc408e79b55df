// Reading the panel in its fixed order, and the derived top edge of SetY2.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/FloatError.h"
#include "engine/ReadPanel.h"
#include "panel/TwoDecimals.h"

namespace veltrane {
namespace {

TEST(ReadPanel, DefaultsGiveTheseExactValues) {
  TDraw3D D;
  TRenderValues V;
  ReadPanel(TPanelState{}, D, V);
  EXPECT_EQ(D.XMin, -10);
  EXPECT_EQ(D.XMax, 10);
  EXPECT_EQ(D.YMin, -10);
  EXPECT_EQ(D.YMax, 10);
  EXPECT_EQ(D.RMin, -0x1.91eb851eb8p+1);
  EXPECT_EQ(D.RMax, 0x1.91eb851eb8p+1);
  EXPECT_EQ(D.RMax, 3.139999999999418);
  EXPECT_EQ(D.SMin, 3.139999999999418);
  EXPECT_EQ(D.SMax, 6.279999999998836);
  EXPECT_EQ(D.LightAlpha, 60);
  EXPECT_EQ(D.LightBeta, 30);
  EXPECT_EQ(D.Distance, 40);
  EXPECT_EQ(V.ViewAlpha, 30);
  EXPECT_EQ(V.ViewBeta, 25);
  EXPECT_EQ(V.FormulaX, "2*sin(r)*(4+2*cos(s))");
  EXPECT_EQ(V.FormulaY, "r/2*cos(r)*(4+2*cos(s))");
  EXPECT_EQ(V.FormulaZ, "2*sin(s)");
}

TEST(ReadPanel, LimitsAreFortyBitButLightAndDistanceAreNot) {
  TPanelState Panel;
  Panel.EditR2 = Panel.EditD = Panel.EditAlfaLight = "0.1";
  TDraw3D D;
  TRenderValues V;
  ReadPanel(Panel, D, V);
  EXPECT_EQ(D.RMax, 0.10000000000002274);
  EXPECT_EQ(D.Distance, 0.1);
  EXPECT_EQ(D.LightAlpha, 0.1);
}

TEST(ReadPanel, FormulasAreConvertedToTheEvaluatorsCodePage) {
  TPanelState Panel;
  Panel.EditRovZ = "2*\xC5\x99";  // "2*ř" in UTF-8
  TDraw3D D;
  TRenderValues V;
  ReadPanel(Panel, D, V);
  EXPECT_EQ(V.FormulaZ, "2*\xF8");
}

// An overflow abandons the reading: the fields read before it hold their new
// values, the one being read and all later ones keep their old values.
struct TPartialCase {
  const char* Name;
  std::function<void(TPanelState&)> Break;
  int FieldsWritten;  // how many of the 16 steps stored their result
};

TEST(ReadPanel, AnOverflowLeavesEarlierFieldsWrittenAndTheRestOld) {
  const TPartialCase Cases[] = {
      {"EditX1", [](TPanelState& P) { P.EditX1 = "1e39"; }, 0},
      {"EditR1", [](TPanelState& P) { P.EditR1 = "1e39"; }, 4},
      {"EditS2", [](TPanelState& P) { P.EditS2 = "-1e39"; }, 7},
      {"EditD", [](TPanelState& P) { P.EditD = "1e400"; }, 15},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPanelState Panel;
    C.Break(Panel);
    TDraw3D D;
    // Old values that no field of the panel reads as.
    D.XMin = D.XMax = D.YMin = D.YMax = D.RMin = D.RMax = D.SMin = D.SMax = 777;
    D.LightAlpha = D.LightBeta = D.Distance = 777;
    TRenderValues V{"old", "old", "old", 777, 777};
    EXPECT_THROW(ReadPanel(Panel, D, V), EFloatError);

    const bool Changed[16] = {
        D.XMin != 777,       D.XMax != 777,       D.YMin != 777,       D.YMax != 777,
        D.RMin != 777,       D.RMax != 777,       D.SMin != 777,       D.SMax != 777,
        V.FormulaX != "old", V.FormulaY != "old", V.FormulaZ != "old", V.ViewAlpha != 777,
        V.ViewBeta != 777,   D.LightAlpha != 777, D.LightBeta != 777,  D.Distance != 777,
    };
    for (int Step = 0; Step < 16; ++Step) {
      EXPECT_EQ(Changed[Step], Step < C.FieldsWritten) << "step " << Step + 1;
    }
  }
}

TEST(ReadPanel, ATinyLimitReadsAsZero) {
  TPanelState Panel;
  Panel.EditX1 = "1e-39";
  TDraw3D D;
  D.XMin = 5;
  TRenderValues V;
  ReadPanel(Panel, D, V);
  EXPECT_EQ(D.XMin, 0);
}

struct TSetY2Case {
  std::string X1, X2, Y1;
  int Width, Height;
  std::string Text;
  double YMax;
};

TEST(SetY2, WritesTheDerivedTopEdgeAsTwoDecimals) {
  const TSetY2Case Cases[] = {
      {"-10", "10", "-10", 600, 600, "10.00", 10},
      {"0", "1", "0", 600, 600, "1.00", 1},
      {"-1", "0", "0.125", 600, 600, "1.13", 1.125},  // half away from zero
      {"-10", "10", "-10", 800, 600, "5.00", 5},
      {"10", "-10", "-10", 600, 600, "-30.00", -30},  // a reversed window
      {"0", "0", "-1.125", 600, 600, "-1.13", -1.125},
      {"0", "0", "-0.001", 600, 600, "0.00", -0.001},  // no sign on a zero
      {"0", "3", "0", 600, 400, "2.00", 2},
      {"0.1", "0.2", "0", 600, 600, "0.10", 0.1},  // ParseNumber, not ParseLimit
      // With a 64-bit significand until the store; in doubles it would be
      // -631.66249999999991.
      {"15.42", "-9.53", "0.82", 20, 507, "-631.66", -631.66250000000002},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.X1 + " " + C.X2 + " " + C.Y1);
    TPanelState Panel;
    Panel.EditX1 = C.X1;
    Panel.EditX2 = C.X2;
    Panel.EditY1 = C.Y1;
    TDraw3D D;
    SetY2(Panel, D, C.Width, C.Height);
    EXPECT_EQ(Panel.EditY2, C.Text);
    EXPECT_EQ(D.YMax, C.YMax);
    EXPECT_EQ(D.XMin, std::stod(C.X1));
    EXPECT_EQ(D.YMin, std::stod(C.Y1));
  }
}

TEST(SetY2, AZeroClientWidthFaultsBeforeEditY2IsWritten) {
  TPanelState Panel;
  Panel.EditX1 = "-5";
  Panel.EditY2 = "untouched";
  TDraw3D D;
  D.YMax = 777;
  try {
    SetY2(Panel, D, 0, 600);
    FAIL() << "no fault";
  } catch (const EFloatError& E) {
    EXPECT_EQ(E.Fault(), TFault::DivisionByZero);
  }
  EXPECT_EQ(Panel.EditY2, "untouched");
  EXPECT_EQ(D.YMax, 777);
  EXPECT_EQ(D.XMin, -5);  // the three reads before the fault stay
}

TEST(TwoDecimalText, RoundsTheExactValueHalfAwayFromZero) {
  const std::pair<double, const char*> Cases[] = {
      {0, "0.00"},        {-0.0, "0.00"},   {0.125, "0.13"},  // an exact tie
      {-0.125, "-0.13"},  {0.005, "0.01"},                    // 0.005000000000000000104...
      {0.015, "0.01"},     // 0.01499999999999999944...: below the half
      {2.675, "2.67"},     // 2.67499999999999982...
      {0.995, "0.99"},     // 0.99499999999999999555...
      {99.995, "100.00"},  // 99.99500000000000454...: a carry into a new digit
      {9.995, "9.99"},     // 9.99499999999999921...
      {9.999, "10.00"},   {-0.004, "0.00"}, {-0.006, "-0.01"}, {1e20, "100000000000000000000.00"},
      {1.5e-300, "0.00"},
  };
  for (const auto& [Value, Text] : Cases) {
    EXPECT_EQ(TwoDecimalText(Value), Text) << Value;
  }
}

}  // namespace
}  // namespace veltrane
