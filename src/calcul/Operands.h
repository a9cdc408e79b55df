// Operand substitution: every number, constant and variable letter of the
// coded text becomes one placeholder whose slot holds its value.
#pragma once

#include <string>

#include "calcul/CalculForm.h"
#include "calcul/EvalState.h"

namespace veltrane {

// Resets State to the coded text Source with every slot empty, then replaces
// the operands; the text with placeholders is left in State.WorkText. The
// variables are read from Form. A number too large for a double raises
// EFloatError (overflow); nothing else is reported.
void SubstituteOperands(TEvalState& State, const TCalculForm& Form, std::string Source);

}  // namespace veltrane
