// Operand substitution: every number, constant and variable letter of the
// coded text becomes one placeholder whose slot holds its value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calcul/CalculForm.h"
#include "calcul/EvalState.h"

namespace veltrane {

// Resets State to the coded text Source with every slot empty, then replaces
// the operands; the text with placeholders is left in State.WorkText. The
// variables are read from Form. A number too large for a double raises
// EFloatError (overflow); nothing else is reported.
void SubstituteOperands(TEvalState& State, const TCalculForm& Form, std::string Source);

// The pieces of substitution, shared with the translation of a formula.

// The constants PI and E.
inline constexpr double kPi = 3.141592653589793;
// The exponential of 1 rounded to a double.
inline constexpr double kEuler = 2.718281828459045;

// Characters that begin or continue an operand.
bool IsOperandChar(int c);

// Where a variable letter reads its value: a double field of the form, or
// VarN converted to double when Double is null.
struct TVariableField {
  double TCalculForm::*Double = nullptr;
};

// The field the variable letter c reads; none for other characters.
std::optional<TVariableField> VariableField(int c);

inline double ReadVariable(TVariableField Field, const TCalculForm& Form) {
  return Field.Double != nullptr ? Form.*Field.Double : static_cast<double>(Form.VarN);
}

// The value the variable letter c reads from Form; none for other characters.
std::optional<double> VariableValue(int c, const TCalculForm& Form);

// The value of a run of operand characters; a number too large for a double
// raises EFloatError (overflow).
double RunValue(std::string_view Run);

}  // namespace veltrane
