// The panel's t: read as the light and distance fields are, after every other
// field, and given to the formulas as the variable t by both renderings.
#include <gtest/gtest.h>

#include <string>

#include "PictureChecks.h"
#include "common/FloatError.h"
#include "engine/Plotter.h"
#include "engine/ReadPanel.h"
#include "reference/PlainRenderings.h"

namespace veltrane {
namespace {

using testing::DifferingPixels;

TEST(VariableT, IsReadAsAPlainNumberNotAsALimit) {
  const std::pair<const char*, double> Cases[] = {
      {"0", 0}, {"0.1", 0.1}, {" -2.5", -2.5}, {"", 0}, {"1e3", 1000}, {"0,5", 0},
  };
  for (const auto& [Text, Value] : Cases) {
    TPanelState Panel;
    Panel.T = Text;
    TDraw3D D;
    TRenderValues V;
    V.VarT = 777;
    ReadPanel(Panel, D, V);
    EXPECT_EQ(V.VarT, Value) << Text;
  }
}

// t is read last: its overflow leaves every other field read.
TEST(VariableT, AnOverflowInTLeavesTheOtherFieldsRead) {
  TPanelState Panel;
  Panel.T = "1e400";
  TDraw3D D;
  TRenderValues V;
  V.VarT = 777;
  EXPECT_THROW(ReadPanel(Panel, D, V), EFloatError);
  EXPECT_EQ(D.Distance, 40);
  EXPECT_EQ(V.FormulaZ, "2*sin(s)");
  EXPECT_EQ(V.VarT, 777);
}

void Render(TPlotter& Plotter, const TPanelState& Panel, bool Progressive) {
  TNullHost Host;
  if (Progressive) {
    Plotter.Sroubuj(Panel, Host);
  } else {
    Plotter.Plocha(Panel, Host);
  }
}

// A formula in t draws what the same formula with t's value written out
// draws, in both renderings; a plotter that drew with t = 0.5 draws the
// picture of a fresh one once t is back at 0.
TEST(VariableT, ReachesTheFormulasOfBothRenderings) {
  for (const bool Progressive : {false, true}) {
    SCOPED_TRACE(Progressive ? "progressive" : "whole surface");
    const TPanelState WithT{.EditRovZ = "2*sin(s)+t*r", .T = "0.5"};
    const TPanelState Written{.EditRovZ = "2*sin(s)+0.5*r", .T = "0.5"};
    const TPanelState Unused{.EditRovZ = "2*sin(s)+t*r", .T = "0"};
    TPlotter A, B;
    Render(A, WithT, Progressive);
    Render(B, Written, Progressive);
    EXPECT_EQ(DifferingPixels(A.Draw3D, B.Draw3D), 0);
    EXPECT_EQ(A.CalculForm.VarT, 0.5);

    Render(A, Unused, Progressive);
    TPlotter Fresh;
    Render(Fresh, TPanelState{}, Progressive);
    EXPECT_EQ(DifferingPixels(A.Draw3D, Fresh.Draw3D), 0);
    EXPECT_EQ(A.CalculForm.VarT, 0);
  }
}

TEST(VariableT, ThePlainRenderingsReadItToo) {
  TPanelState Panel;
  Panel.EditRovX = "t*r";
  Panel.T = "-1.5";
  TPlotter Plotter;
  TNullHost Host;
  TRenderStats Stats;
  reference::PlainPlocha(Plotter, Panel, Host, Stats);
  EXPECT_EQ(Plotter.CalculForm.VarT, -1.5);
  Plotter.CalculForm.VarT = 0;
  reference::PlainSroubuj(Plotter, Panel, Host, Stats);
  EXPECT_EQ(Plotter.CalculForm.VarT, -1.5);
}

}  // namespace
}  // namespace veltrane
