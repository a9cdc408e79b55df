// Operand substitution: every number, constant and variable letter of the
// coded text becomes one placeholder, whose slot holds its value when a
// formula is evaluated by rewriting and a register number when it is
// translated.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calcul/CalculForm.h"
#include "calcul/EvalState.h"

namespace veltrane {

// The constants PI and E.
inline constexpr double kPi = 3.141592653589793;
// The exponential of 1 rounded to a double.
inline constexpr double kEuler = 2.718281828459045;

// Characters that begin or continue an operand.
bool IsOperandChar(int C);

// Where a variable letter reads its value: a double field of the form, or
// VarN converted to double when Double is null.
struct TVariableField {
  double TCalculForm::*Double = nullptr;
};

// The field the variable letter c reads; none for other characters.
std::optional<TVariableField> VariableField(int C);

inline double ReadVariable(TVariableField Field, const TCalculForm& Form) {
  return Field.Double != nullptr ? Form.*Field.Double : static_cast<double>(Form.VarN);
}

// The value of a run of operand characters; a number too large for a double
// raises EFloatError (overflow).
double RunValue(std::string_view Run);

// Resets Text to the coded text Source with every slot empty, then replaces
// the operands, each by one placeholder whose slot Operands gives:
//   Variable(int Letter, TVariableField Field) for a variable letter,
//   Constant(double Value) for a number or a constant.
// A number too large for a double raises EFloatError (overflow) before its
// slot is asked for; nothing else is reported.
template <typename TText, typename TOperands>
void PlaceOperands(TText& Text, std::string Source, TOperands& Operands) {
  Text.Reset(std::move(Source));
  // The last character, normally the closing parenthesis, is never examined.
  for (std::ptrdiff_t k = 1; k < Text.Length(); ++k) {
    const int c = Text.At(k);
    if (!IsOperandChar(c)) continue;
    if (const std::optional<TVariableField> field = VariableField(c)) {
      Text.Collapse(k, k, Operands.Variable(c, *field));
    } else if (c == 'P') {
      Text.Collapse(k, k + 1, Operands.Constant(kPi));  // "PI": the character after P goes unread
    } else if (c == 'E') {
      Text.Collapse(k, k, Operands.Constant(kEuler));
    } else {
      std::ptrdiff_t last = k;
      while (IsOperandChar(Text.At(last + 1)))
        ++last;
      const std::string_view run(Text.WorkText.data() + (k - 1), last - k + 1);
      Text.Collapse(k, last, Operands.Constant(RunValue(run)));
    }
  }
}

// PlaceOperands with the values: the variables as Form holds them now. The
// power budget of State is left as it is.
void SubstituteOperands(TEvalState& State, const TCalculForm& Form, std::string Source);

}  // namespace veltrane
