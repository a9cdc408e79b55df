#include "calcul/GroupReduction.h"

#include "calcul/Arithmetic.h"
#include "calcul/Functions.h"
#include "calcul/Messages.h"
#include "calcul/SlotArithmetic.h"

namespace veltrane {

namespace {

// The collapses of an evaluation: each computes its value with a 64-bit
// significand, stored as a double. A failed test leaves its text in Message
// and stops the reduction.
class TCheckedArithmetic {
 public:
  using TSlot = double;

  TCheckedArithmetic(TPowerBudget& budget, std::string& message)
      : budget_(budget), message_(message) {}

  double Power(double base, double exponent) { return veltrane::Power(base, exponent, budget_); }
  double Function(unsigned char code, double x) { return ApplyFunction(code, x, message_); }
  static double Multiply(double a, double b) { return WideProduct(a, b); }
  double Divide(double a, double b) {
    if (!IsRefusedDivisor(b)) return WideQuotient(a, b);
    message_ = kMsgDivision;
    return kEmptySlot;  // never collapsed: the reduction stops
  }
  static double Negate(double a) { return SlotNegation(a); }
  static double Add(double a, double b) { return WideSum(a, b); }
  static double Subtract(double a, double b) { return WideDifference(a, b); }
  bool Stopped() const { return !message_.empty(); }

 private:
  TPowerBudget& budget_;
  std::string& message_;
};

}  // namespace

void ReduceGroup(TEvalState& State, std::ptrdiff_t Lp, std::ptrdiff_t Rp, std::string& Message) {
  TCheckedArithmetic arithmetic(State.PowerBudget, Message);
  ReduceGroupWith(State, arithmetic, TGroup{Lp, Rp});
}

TReductionEnd ReduceGroups(TEvalState& State, std::string& Message) {
  TCheckedArithmetic arithmetic(State.PowerBudget, Message);
  return ReduceText(State, arithmetic);
}

}  // namespace veltrane
