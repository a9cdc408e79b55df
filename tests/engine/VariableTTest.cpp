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
  const std::pair<const char*, double> cases[] = {
      {"0", 0}, {"0.1", 0.1}, {" -2.5", -2.5}, {"", 0}, {"1e3", 1000}, {"0,5", 0},
  };
  for (const auto& [Text, Value] : cases) {
    TPanelState panel;
    panel.T = Text;
    TDraw3D d;
    TRenderValues v;
    v.VarT = 777;
    ReadPanel(panel, d, v);
    EXPECT_EQ(v.VarT, Value) << Text;
  }
}

// t is read last: its overflow leaves every other field read.
TEST(VariableT, AnOverflowInTLeavesTheOtherFieldsRead) {
  TPanelState panel;
  panel.T = "1e400";
  TDraw3D d;
  TRenderValues v;
  v.VarT = 777;
  EXPECT_THROW(ReadPanel(panel, d, v), EFloatError);
  EXPECT_EQ(d.Distance, 40);
  EXPECT_EQ(v.FormulaZ, "2*sin(s)");
  EXPECT_EQ(v.VarT, 777);
}

void Render(TPlotter& Plotter, const TPanelState& Panel, bool Progressive) {
  TNullHost host;
  if (Progressive) {
    Plotter.Sroubuj(Panel, host);
  } else {
    Plotter.Plocha(Panel, host);
  }
}

// A formula in t draws what the same formula with t's value written out
// draws, in both renderings; a plotter that drew with t = 0.5 draws the
// picture of a fresh one once t is back at 0.
TEST(VariableT, ReachesTheFormulasOfBothRenderings) {
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "whole surface");
    const TPanelState withT{.EditRovZ = "2*sin(s)+t*r", .T = "0.5"};
    const TPanelState written{.EditRovZ = "2*sin(s)+0.5*r", .T = "0.5"};
    const TPanelState unused{.EditRovZ = "2*sin(s)+t*r", .T = "0"};
    TPlotter a, b;
    Render(a, withT, progressive);
    Render(b, written, progressive);
    EXPECT_EQ(DifferingPixels(a.Draw3D, b.Draw3D), 0);
    EXPECT_EQ(a.CalculForm.VarT, 0.5);

    Render(a, unused, progressive);
    TPlotter fresh;
    Render(fresh, TPanelState{}, progressive);
    EXPECT_EQ(DifferingPixels(a.Draw3D, fresh.Draw3D), 0);
    EXPECT_EQ(a.CalculForm.VarT, 0);
  }
}

TEST(VariableT, ThePlainRenderingsReadItToo) {
  TPanelState panel;
  panel.EditRovX = "t*r";
  panel.T = "-1.5";
  TPlotter plotter;
  TNullHost host;
  TRenderStats stats;
  reference::PlainPlocha(plotter, panel, host, stats);
  EXPECT_EQ(plotter.CalculForm.VarT, -1.5);
  plotter.CalculForm.VarT = 0;
  reference::PlainSroubuj(plotter, panel, host, stats);
  EXPECT_EQ(plotter.CalculForm.VarT, -1.5);
}

}  // namespace
}  // namespace veltrane
