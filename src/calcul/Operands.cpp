#include "calcul/Operands.h"

#include <optional>
#include <string_view>
#include <utility>

#include "calcul/Codes.h"
#include "calcul/NumberText.h"

namespace veltrane {

// Letters continue a number's run just as digits do, so there is no implicit
// multiplication.
bool IsOperandChar(int c) {
  switch (c) {
    case '.':
    case 'C':
    case 'E':
    case 'J':
    case 'N':
    case 'P':
    case 'R':
    case 'S':
    case 'T':
    case 'X':
    case 'Y':
    case 'Z':
      return true;
  }
  return c >= '0' && c <= '9';
}

std::optional<TVariableField> VariableField(int c) {
  switch (c) {
    case 'X':
      return TVariableField{&TCalculForm::VarX};
    case 'Y':
      return TVariableField{&TCalculForm::VarY};
    case 'Z':
      return TVariableField{&TCalculForm::VarZ};
    case 'T':
      return TVariableField{&TCalculForm::VarT};
    case 'J':
      return TVariableField{&TCalculForm::VarJ};
    case 'R':
      return TVariableField{&TCalculForm::VarR};
    case 'S':
      return TVariableField{&TCalculForm::VarS};
    case 'C':
      return TVariableField{&TCalculForm::VarC};
    case 'N':
      return TVariableField{};  // the 32-bit VarN
  }
  return std::nullopt;
}

std::optional<double> VariableValue(int c, const TCalculForm& form) {
  const std::optional<TVariableField> field = VariableField(c);
  if (!field) return std::nullopt;
  return ReadVariable(*field, form);
}

// The run's value: a full number, or else the whole number its digits spell
// up to the first character that cannot continue it.
double RunValue(std::string_view run) {
  return DecimalToDouble(ScanDecimal(run, /*AllowSign=*/false, /*AllowLeadingSpaces=*/false));
}

void SubstituteOperands(TEvalState& State, const TCalculForm& Form, std::string Source) {
  State.Reset(std::move(Source));
  // The last character, normally the closing parenthesis, is never examined.
  for (std::ptrdiff_t k = 1; k < State.Length(); ++k) {
    const int c = State.At(k);
    if (!IsOperandChar(c)) continue;
    if (const std::optional<double> variable = VariableValue(c, Form)) {
      State.Collapse(k, k, *variable);
    } else if (c == 'P') {
      State.Collapse(k, k + 1, kPi);  // "PI": the character after P goes unread
    } else if (c == 'E') {
      State.Collapse(k, k, kEuler);
    } else {
      std::ptrdiff_t last = k;
      while (IsOperandChar(State.At(last + 1)))
        ++last;
      const std::string_view run(State.WorkText.data() + (k - 1), last - k + 1);
      State.Collapse(k, last, RunValue(run));
    }
  }
}

}  // namespace veltrane
