#include "calcul/Operands.h"

#include <optional>
#include <string_view>
#include <utility>

#include "calcul/Codes.h"
#include "calcul/NumberText.h"

namespace veltrane {

// Letters continue a number's run just as digits do, so there is no implicit
// multiplication.
bool IsOperandChar(int C) {
  switch (C) {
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
  return C >= '0' && C <= '9';
}

std::optional<TVariableField> VariableField(int C) {
  switch (C) {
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

// The run's value: a full number, or else the whole number its digits spell
// up to the first character that cannot continue it.
double RunValue(std::string_view Run) {
  return DecimalToDouble(ScanDecimal(Run, /*AllowSign=*/false, /*AllowLeadingSpaces=*/false));
}

namespace {

// The slots of an evaluation by rewriting hold the operands' values.
class TFormValues {
 public:
  explicit TFormValues(const TCalculForm& Form) : form_(Form) {}

  double Variable(int, TVariableField Field) const { return ReadVariable(Field, form_); }
  static double Constant(double Value) { return Value; }

 private:
  const TCalculForm& form_;
};

}  // namespace

void SubstituteOperands(TEvalState& State, const TCalculForm& Form, std::string Source) {
  TFormValues values(Form);
  PlaceOperands(State, std::move(Source), values);
}

}  // namespace veltrane
