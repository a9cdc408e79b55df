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
  TDraw3D d;
  TRenderValues v;
  ReadPanel(TPanelState{}, d, v);
  EXPECT_EQ(d.XMin, -10);
  EXPECT_EQ(d.XMax, 10);
  EXPECT_EQ(d.YMin, -10);
  EXPECT_EQ(d.YMax, 10);
  EXPECT_EQ(d.RMin, -0x1.91eb851eb8p+1);
  EXPECT_EQ(d.RMax, 0x1.91eb851eb8p+1);
  EXPECT_EQ(d.RMax, 3.139999999999418);
  EXPECT_EQ(d.SMin, 3.139999999999418);
  EXPECT_EQ(d.SMax, 6.279999999998836);
  EXPECT_EQ(d.LightAlpha, 60);
  EXPECT_EQ(d.LightBeta, 30);
  EXPECT_EQ(d.Distance, 40);
  EXPECT_EQ(v.ViewAlpha, 30);
  EXPECT_EQ(v.ViewBeta, 25);
  EXPECT_EQ(v.FormulaX, "2*sin(r)*(4+2*cos(s))");
  EXPECT_EQ(v.FormulaY, "r/2*cos(r)*(4+2*cos(s))");
  EXPECT_EQ(v.FormulaZ, "2*sin(s)");
}

TEST(ReadPanel, LimitsAreFortyBitButLightAndDistanceAreNot) {
  TPanelState panel;
  panel.EditR2 = panel.EditD = panel.EditAlfaLight = "0.1";
  TDraw3D d;
  TRenderValues v;
  ReadPanel(panel, d, v);
  EXPECT_EQ(d.RMax, 0.10000000000002274);
  EXPECT_EQ(d.Distance, 0.1);
  EXPECT_EQ(d.LightAlpha, 0.1);
}

TEST(ReadPanel, FormulasAreConvertedToTheEvaluatorsCodePage) {
  TPanelState panel;
  panel.EditRovZ = "2*\xC5\x99";  // "2*ř" in UTF-8
  TDraw3D d;
  TRenderValues v;
  ReadPanel(panel, d, v);
  EXPECT_EQ(v.FormulaZ, "2*\xF8");
}

// An overflow abandons the reading: the fields read before it hold their new
// values, the one being read and all later ones keep their old values.
struct TPartialCase {
  const char* Name;
  std::function<void(TPanelState&)> Break;
  int FieldsWritten;  // how many of the 16 steps stored their result
};

TEST(ReadPanel, AnOverflowLeavesEarlierFieldsWrittenAndTheRestOld) {
  const TPartialCase cases[] = {
      {"EditX1", [](TPanelState& P) { P.EditX1 = "1e39"; }, 0},
      {"EditR1", [](TPanelState& P) { P.EditR1 = "1e39"; }, 4},
      {"EditS2", [](TPanelState& P) { P.EditS2 = "-1e39"; }, 7},
      {"EditD", [](TPanelState& P) { P.EditD = "1e400"; }, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPanelState panel;
    c.Break(panel);
    TDraw3D d;
    // Old values that no field of the panel reads as.
    d.XMin = d.XMax = d.YMin = d.YMax = d.RMin = d.RMax = d.SMin = d.SMax = 777;
    d.LightAlpha = d.LightBeta = d.Distance = 777;
    TRenderValues v{"old", "old", "old", 777, 777};
    EXPECT_THROW(ReadPanel(panel, d, v), EFloatError);

    const bool changed[16] = {
        d.XMin != 777,       d.XMax != 777,       d.YMin != 777,       d.YMax != 777,
        d.RMin != 777,       d.RMax != 777,       d.SMin != 777,       d.SMax != 777,
        v.FormulaX != "old", v.FormulaY != "old", v.FormulaZ != "old", v.ViewAlpha != 777,
        v.ViewBeta != 777,   d.LightAlpha != 777, d.LightBeta != 777,  d.Distance != 777,
    };
    for (int step = 0; step < 16; ++step) {
      EXPECT_EQ(changed[step], step < c.FieldsWritten) << "step " << step + 1;
    }
  }
}

TEST(ReadPanel, ATinyLimitReadsAsZero) {
  TPanelState panel;
  panel.EditX1 = "1e-39";
  TDraw3D d;
  d.XMin = 5;
  TRenderValues v;
  ReadPanel(panel, d, v);
  EXPECT_EQ(d.XMin, 0);
}

struct TSetY2Case {
  std::string X1, X2, Y1;
  int Width, Height;
  std::string Text;
  double YMax;
};

TEST(SetY2, WritesTheDerivedTopEdgeAsTwoDecimals) {
  const TSetY2Case cases[] = {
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.X1 + " " + c.X2 + " " + c.Y1);
    TPanelState panel;
    panel.EditX1 = c.X1;
    panel.EditX2 = c.X2;
    panel.EditY1 = c.Y1;
    TDraw3D d;
    SetY2(panel, d, c.Width, c.Height);
    EXPECT_EQ(panel.EditY2, c.Text);
    EXPECT_EQ(d.YMax, c.YMax);
    EXPECT_EQ(d.XMin, std::stod(c.X1));
    EXPECT_EQ(d.YMin, std::stod(c.Y1));
  }
}

TEST(SetY2, AZeroClientWidthFaultsBeforeEditY2IsWritten) {
  TPanelState panel;
  panel.EditX1 = "-5";
  panel.EditY2 = "untouched";
  TDraw3D d;
  d.YMax = 777;
  try {
    SetY2(panel, d, 0, 600);
    FAIL() << "no fault";
  } catch (const EFloatError& e) {
    EXPECT_EQ(e.Fault(), TFault::DivisionByZero);
  }
  EXPECT_EQ(panel.EditY2, "untouched");
  EXPECT_EQ(d.YMax, 777);
  EXPECT_EQ(d.XMin, -5);  // the three reads before the fault stay
}

TEST(TwoDecimalText, RoundsTheExactValueHalfAwayFromZero) {
  const std::pair<double, const char*> cases[] = {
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
  for (const auto& [Value, Text] : cases) {
    EXPECT_EQ(TwoDecimalText(Value), Text) << Value;
  }
}

}  // namespace
}  // namespace veltrane
