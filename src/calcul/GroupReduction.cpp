#include "calcul/GroupReduction.h"

#include <cmath>

#include "calcul/Arithmetic.h"
#include "calcul/Codes.h"
#include "calcul/Functions.h"
#include "calcul/Messages.h"
#include "common/FloatError.h"

namespace veltrane {

namespace {

// A quotient whose divisor is this small or smaller is refused.
constexpr long double kSmallestDivisor = 1e-12L;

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
    for (std::ptrdiff_t k = lp_ + 1; k < rp_;) {
      if (state_.At(k) != '^') {
        ++k;
        continue;
      }
      CollapseBinary(k, Power(state_.Slot(k - 1), state_.Slot(k + 1)));
    }
  }

  // A function takes the one operand after it, after the powers.
  bool Functions() {
    for (std::ptrdiff_t k = lp_ + 1; k < rp_;) {
      const int c = state_.At(k);
      if (!IsFunctionCode(c)) {
        ++k;
        continue;
      }
      const double y = ApplyFunction(static_cast<unsigned char>(c), state_.Slot(k + 1), message_);
      if (!message_.empty()) return false;
      state_.Collapse(k, k + 1, y);
      rp_ -= 1;
    }
    return true;
  }

  // "*" and "/" share one left-to-right scan.
  bool Products() {
    for (std::ptrdiff_t k = lp_ + 1; k < rp_;) {
      const int c = state_.At(k);
      if (c == '*') {
        CollapseBinary(k, StoreDouble(Wide(k - 1) * Wide(k + 1)));
      } else if (c == '/') {
        if (std::fabs(state_.Slot(k + 1)) <= kSmallestDivisor) {
          message_ = kMsgDivision;
          return false;
        }
        CollapseBinary(k, StoreDouble(Wide(k - 1) / Wide(k + 1)));
      } else {
        ++k;
      }
    }
    return true;
  }

  // The unary minus binds more weakly than products and more strongly than
  // sums; it is only ever read at the group's start.
  void Sign() {
    if (state_.At(lp_ + 1) != kCodeUnaryMinus) return;
    state_.Collapse(lp_ + 1, lp_ + 2, -state_.Slot(lp_ + 2));
    rp_ -= 1;
  }

  // "+" and "-" share one left-to-right scan.
  void Sums() {
    for (std::ptrdiff_t k = lp_ + 1; k < rp_;) {
      const int c = state_.At(k);
      if (c == '+') {
        CollapseBinary(k, StoreDouble(Wide(k - 1) + Wide(k + 1)));
      } else if (c == '-') {
        CollapseBinary(k, StoreDouble(Wide(k - 1) - Wide(k + 1)));
      } else {
        ++k;
      }
    }
  }

  long double Wide(std::ptrdiff_t p) const { return state_.Slot(p); }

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
