// The rendering targets' input: the control panel's sixteen texts, one a
// line, in the order of TPanelState (EditX1 to EditD), missing lines keeping
// the panel's initial texts; then, on a seventeenth line, the repaints after
// which the host ends the rendering (1 to 16, digits only; 4 otherwise); and
// on an eighteenth, the occlusion and the threads: exact when its first byte
// is odd, the painter's otherwise and when the line is missing; on one thread
// when the byte's second bit is set, on two otherwise.
//
// A rendering evaluates its three formulas at every corner, so a formula that
// costs its bounded worst (a whole power multiplied out step by step for
// about a million steps) would turn every rendering into minutes of work that
// says nothing new: such formulas are fuzz_evaluate's concern. Here each
// formula is cut to a few dozen bytes and its "^" read as "*".
//
// The grid has 13 bands of 7 cells in the fuzz build (VELTRANE_GRID_*_DIVISIONS
// in CMakeLists.txt), but limits that lie close together against their size
// make the steps drift by rounding, and such a grid has up to 50,000 cells,
// each evaluated four times by the plain rendering. Panels whose grid has
// more than kMaxCells cells are skipped (HasFewCells): they only repeat what
// smaller drifting grids show. So are the grids that the renderings refuse
// (equal limits, or too many cells for the store), whose refusals the unit
// tests hold (PlochaTest, SroubujTest).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/FloatError.h"
#include "engine/GridWalk.h"
#include "graph3d/Draw3D.h"
#include "panel/NumberFields.h"
#include "panel/Occlusion.h"
#include "panel/PanelState.h"

namespace veltrane::fuzz {

inline constexpr size_t kMaxRenderFormula = 48;
inline constexpr int kDefaultRepaints = 4;
inline constexpr int kMaxRepaints = 16;  // more than the strips of an ordinary grid
inline constexpr int64_t kMaxCells = 500;

struct TFuzzPanel {
  TPanelState Panel;
  int RepaintsBeforeStop = kDefaultRepaints;
  TOcclusion Occlusion = TOcclusion::Painter;
  bool OneThread = false;
};

inline std::string QuickFormula(std::string_view Text) {
  std::string formula(Text.substr(0, kMaxRenderFormula));
  std::replace(formula.begin(), formula.end(), '^', '*');
  return formula;
}

// The next line of Input, which loses it and its line end.
inline std::string_view NextLine(std::string_view& Input) {
  const size_t end = std::min(Input.find('\n'), Input.size());
  const std::string_view line = Input.substr(0, end);
  Input.remove_prefix(std::min(end + 1, Input.size()));
  return line;
}

inline int RepaintsOf(std::string_view Line) {
  if (Line.empty() || Line.size() > 2) return kDefaultRepaints;
  int repaints = 0;
  for (const char digit : Line) {
    if (digit < '0' || digit > '9') return kDefaultRepaints;
    repaints = 10 * repaints + (digit - '0');
  }
  return std::clamp(repaints, 1, kMaxRepaints);
}

inline TFuzzPanel PanelOf(const uint8_t* Data, size_t Size) {
  std::string_view input(reinterpret_cast<const char*>(Data), Size);
  TFuzzPanel fuzzed;
  TPanelState& panel = fuzzed.Panel;
  const std::array<std::string*, 16> fields = {
      &panel.EditX1,       &panel.EditX2,        &panel.EditY1,        &panel.EditY2,
      &panel.EditR1,       &panel.EditR2,        &panel.EditS1,        &panel.EditS2,
      &panel.EditRovX,     &panel.EditRovY,      &panel.EditRovZ,      &panel.SpinEditAlfa,
      &panel.SpinEditBeta, &panel.EditAlfaLight, &panel.EditBetaLight, &panel.EditD,
  };
  for (std::string* field : fields) {
    if (input.empty()) break;
    *field = std::string(NextLine(input));
  }
  for (std::string* formula : {&panel.EditRovX, &panel.EditRovY, &panel.EditRovZ})
    *formula = QuickFormula(*formula);
  if (!input.empty()) fuzzed.RepaintsBeforeStop = RepaintsOf(NextLine(input));
  const uint8_t modes = input.empty() ? 0 : static_cast<uint8_t>(input.front());
  if ((modes & 1) != 0) fuzzed.Occlusion = TOcclusion::Exact;
  fuzzed.OneThread = (modes & 2) != 0;
  return fuzzed;
}

// Whether the whole grid of Panel has at most kMaxCells cells, counted as the
// renderings walk it; also when a limit does not read, as the rendering then
// ends before its grid.
inline bool HasFewCells(const TPanelState& Panel) {
  TDraw3D draw3D;
  try {
    draw3D.RMin = ParseLimit(Panel.EditR1);
    draw3D.RMax = ParseLimit(Panel.EditR2);
    draw3D.SMin = ParseLimit(Panel.EditS1);
    draw3D.SMax = ParseLimit(Panel.EditS2);
  } catch (const EFloatError&) {
    return true;
  }
  SetGridSteps(draw3D);
  const TGridLimits grid = GridLimitsOf(draw3D);
  double varR = grid.RMin;
  double varS = grid.SMin;
  int64_t cells = 0;
  const auto countCell = [&] {
    if (++cells > kMaxCells) return false;
    WalkCell(varR, varS, grid, [](int) {});
    return true;
  };
  return WalkWholeGrid(varR, varS, grid, countCell, [] {});
}

}  // namespace veltrane::fuzz
