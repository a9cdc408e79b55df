#include "calcul/Operands.h"

#include <optional>
#include <string_view>
#include <utility>

#include "calcul/Codes.h"
#include "calcul/NumberText.h"

namespace veltrane {

namespace {

constexpr double kPi = 3.141592653589793;
// The exponential of 1 rounded to a double.
constexpr double kEuler = 2.718281828459045;

// Characters that begin or continue an operand. Letters continue a number's
// run just as digits do, so there is no implicit multiplication.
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

std::optional<double> VariableValue(int c, const TCalculForm& form) {
  switch (c) {
    case 'X':
      return form.VarX;
    case 'Y':
      return form.VarY;
    case 'Z':
      return form.VarZ;
    case 'T':
      return form.VarT;
    case 'J':
      return form.VarJ;
    case 'R':
      return form.VarR;
    case 'S':
      return form.VarS;
    case 'C':
      return form.VarC;
    case 'N':
      return static_cast<double>(form.VarN);
  }
  return std::nullopt;
}

// The run's value: a full number, or else the whole number its digits spell
// up to the first character that cannot continue it.
double RunValue(std::string_view run) {
  return DecimalToDouble(ScanDecimal(run, /*AllowSign=*/false, /*AllowLeadingSpaces=*/false));
}

}  // namespace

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
