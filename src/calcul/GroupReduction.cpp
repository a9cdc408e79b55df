#include "calcul/GroupReduction.h"

#include <algorithm>
#include <cmath>

#include "calcul/Arithmetic.h"
#include "calcul/ByteSearch.h"
#include "calcul/Codes.h"
#include "calcul/Functions.h"
#include "calcul/Messages.h"
#include "calcul/SlotArithmetic.h"

namespace veltrane {

namespace {

// The phases of one group. Each scan runs k from Lp + 1 while k < Rp; every
// collapse lowers Rp, and after a collapse k stays where it is, so the scan
// goes on with the character that now follows the new placeholder. Operands
// are not tested: an operator takes the slots of its two neighbours and a
// function the slot after it, whatever stands there.
class TGroupReducer {
 public:
  TGroupReducer(TEvalState& state, std::ptrdiff_t lp, std::ptrdiff_t rp, std::string& message)
      : state_(state), lp_(lp), rp_(rp), message_(message) {}

  void Run() {
    if (rp_ > lp_ + 1) {
      Powers();
      if (!Functions() || !Products()) return;
      Sign();
      Sums();
    }
    // An empty group takes the empty slot of its ")" and, if there is one,
    // swallows the character after it.
    state_.Collapse(lp_, lp_ + 2, state_.Slot(lp_ + 1));
  }

 private:
  // Chains group from the left: 2^3^2 is (2^3)^2.
  void Powers() {
    for (std::ptrdiff_t k = Next(lp_ + 1, IsPowerSign); k < rp_; k = Next(k, IsPowerSign)) {
      CollapseBinary(k, Power(state_.Slot(k - 1), state_.Slot(k + 1), state_.PowerBudget));
    }
  }

  // A function takes the one operand after it, after the powers.
  bool Functions() {
    for (std::ptrdiff_t k = Next(lp_ + 1, IsFunctionByte); k < rp_; k = Next(k, IsFunctionByte)) {
      const auto code = static_cast<unsigned char>(state_.At(k));
      const double y = ApplyFunction(code, state_.Slot(k + 1), message_);
      if (!message_.empty()) return false;
      state_.Collapse(k, k + 1, y);
      rp_ -= 1;
    }
    return true;
  }

  // "*" and "/" share one left-to-right scan.
  bool Products() {
    for (std::ptrdiff_t k = Next(lp_ + 1, IsProductSign); k < rp_; k = Next(k, IsProductSign)) {
      if (state_.At(k) == '*') {
        CollapseBinary(k, WideProduct(state_.Slot(k - 1), state_.Slot(k + 1)));
        continue;
      }
      if (IsRefusedDivisor(state_.Slot(k + 1))) {
        message_ = kMsgDivision;
        return false;
      }
      CollapseBinary(k, WideQuotient(state_.Slot(k - 1), state_.Slot(k + 1)));
    }
    return true;
  }

  // The unary minus binds more weakly than products and more strongly than
  // sums; it is only ever read at the group's start.
  void Sign() {
    if (state_.At(lp_ + 1) != kCodeUnaryMinus) return;
    state_.Collapse(lp_ + 1, lp_ + 2, SlotNegation(state_.Slot(lp_ + 2)));
    rp_ -= 1;
  }

  // "+" and "-" share one left-to-right scan.
  void Sums() {
    for (std::ptrdiff_t k = Next(lp_ + 1, IsSumSign); k < rp_; k = Next(k, IsSumSign)) {
      if (state_.At(k) == '+') {
        CollapseBinary(k, WideSum(state_.Slot(k - 1), state_.Slot(k + 1)));
      } else {
        CollapseBinary(k, WideDifference(state_.Slot(k - 1), state_.Slot(k + 1)));
      }
    }
  }

  static bool IsPowerSign(unsigned char c) { return c == '^'; }
  static bool IsFunctionByte(unsigned char c) {
    return static_cast<unsigned char>(c - kCodeSin) <= kCodeFactorial - kCodeSin;
  }
  static bool IsProductSign(unsigned char c) { return (c == '*') | (c == '/'); }
  static bool IsSumSign(unsigned char c) { return (c == '+') | (c == '-'); }

  // The first position from k on, before Rp, whose character Wanted accepts;
  // Rp when there is none. Characters the phase does not act on are passed
  // over, as the scan passes over them one by one.
  template <typename TWanted>
  std::ptrdiff_t Next(std::ptrdiff_t k, TWanted Wanted) const {
    const std::ptrdiff_t end = std::min(rp_, state_.Length() + 1);
    if (k >= end) return rp_;
    const char* text = state_.WorkText.data();
    const char* found = FindByte(text + (k - 1), text + (end - 1), Wanted);
    return found == text + (end - 1) ? rp_ : (found - text) + 1;
  }

  // Operator at k with its two neighbours becomes one placeholder at k - 1.
  void CollapseBinary(std::ptrdiff_t k, double v) {
    state_.Collapse(k - 1, k + 1, v);
    rp_ -= 2;
  }

  TEvalState& state_;
  std::ptrdiff_t lp_;
  std::ptrdiff_t rp_;
  std::string& message_;
};

}  // namespace

void ReduceGroup(TEvalState& State, std::ptrdiff_t Lp, std::ptrdiff_t Rp, std::string& Message) {
  TGroupReducer(State, Lp, Rp, Message).Run();
}

}  // namespace veltrane
