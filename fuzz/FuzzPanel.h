// A control panel from fuzz input: the panel's sixteen texts, one a line, in
// the order of TPanelState (EditX1 to EditD); missing lines keep the panel's
// initial texts.
//
// A rendering evaluates its three formulas some 15,000 times, so a formula
// that costs its bounded worst (a whole power multiplied out step by step for
// about a million steps) would turn every rendering into minutes of work that
// says nothing new: such formulas are fuzz_evaluate's concern. Here each
// formula is cut to a few dozen bytes and its "^" read as "*".
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/PanelState.h"

namespace veltrane::fuzz {

inline constexpr size_t kMaxRenderFormula = 48;

inline std::string QuickFormula(std::string_view text) {
  std::string formula(text.substr(0, kMaxRenderFormula));
  std::replace(formula.begin(), formula.end(), '^', '*');
  return formula;
}

inline TPanelState PanelOf(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  TPanelState panel;
  const std::array<std::string*, 16> fields = {
      &panel.EditX1,       &panel.EditX2,        &panel.EditY1,        &panel.EditY2,
      &panel.EditR1,       &panel.EditR2,        &panel.EditS1,        &panel.EditS2,
      &panel.EditRovX,     &panel.EditRovY,      &panel.EditRovZ,      &panel.SpinEditAlfa,
      &panel.SpinEditBeta, &panel.EditAlfaLight, &panel.EditBetaLight, &panel.EditD,
  };
  for (std::string* field : fields) {
    if (input.empty()) break;
    const size_t end = std::min(input.find('\n'), input.size());
    *field = std::string(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  for (std::string* formula : {&panel.EditRovX, &panel.EditRovY, &panel.EditRovZ})
    *formula = QuickFormula(*formula);
  return panel;
}

}  // namespace veltrane::fuzz
