// A rendering's fault or refusal in its user's words: the message, then
// where it arose (the stage, the formula with its text, the grid point), or
// the panel's fields to change. Each edge names the fields its own way: the
// command line by the option or file key that gave them, a window by the
// labels it shows.
#pragma once

#include <functional>
#include <string>

#include "common/FloatError.h"
#include "panel/PanelState.h"

namespace veltrane {

struct TFieldWords {
  // Where a formula's text came from, added in parentheses; empty: nothing.
  std::function<std::string(const std::string& Key)> FormulaSource;
  // A field to change, by its key ("r1").
  std::function<std::string(const std::string& Key)> FieldName;
};

// "Floating point overflow, evaluating z(r,s)= exp(1000*r) (--z) at r = 0.5,
// s = 3.14", or "... change the r limits (--r1, --r2)."; the message alone
// when the fault says no place. Panel: the texts the rendering read.
std::string FaultText(const EFloatError& Fault, const TPanelState& Panel, const TFieldWords& Words);

}  // namespace veltrane
