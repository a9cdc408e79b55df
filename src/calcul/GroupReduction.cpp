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

  TCheckedArithmetic(TPowerBudget& Budget, std::string& Message)
      : budget_(Budget), message_(Message) {}

  double Power(double Base, double Exponent) { return veltrane::Power(Base, Exponent, budget_); }
  double Function(unsigned char Code, double X) { return ApplyFunction(Code, X, message_); }
  static double Multiply(double A, double B) { return WideProduct(A, B); }
  double Divide(double A, double B) {
    if (!IsRefusedDivisor(B)) return WideQuotient(A, B);
    message_ = kMsgDivision;
    return kEmptySlot;  // never collapsed: the reduction stops
  }
  static double Negate(double A) { return SlotNegation(A); }
  static double Add(double A, double B) { return WideSum(A, B); }
  static double Subtract(double A, double B) { return WideDifference(A, B); }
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
