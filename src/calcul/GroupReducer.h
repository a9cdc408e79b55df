// The reduction of a substituted working text, group by group, written once
// for whatever its slots hold. All operator precedence lives here, as the
// fixed order of the phases.
//
// The text is a TSlotText. An arithmetic says what a collapse makes of the
// slots it takes: it names their type TSlot and has
//   TSlot Power(TSlot Base, TSlot Exponent);
//   TSlot Function(unsigned char Code, TSlot X);
//   TSlot Multiply(TSlot A, TSlot B);  and likewise Divide, Add, Subtract;
//   TSlot Negate(TSlot A);
//   bool Stopped() const;  // a tested condition has failed: no collapse follows
// Only Function and Divide can stop the reduction.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "calcul/ByteSearch.h"
#include "calcul/Codes.h"

namespace veltrane {

struct TGroup {
  std::ptrdiff_t Lp = 0;  // the "("
  std::ptrdiff_t Rp = 0;  // the first ")" after it
};

// The leftmost innermost group: the first ")" and the nearest "(" before it.
// False when the parentheses no longer pair up; the searches stay inside the
// text. Both run at memory speed (memchr, memrchr): a long malformed text can
// be searched once per group.
inline bool FindInnermostGroup(const std::string& Text, TGroup& Group) {
  const void* close = std::memchr(Text.data(), ')', Text.size());
  if (close == nullptr) return false;
  const std::ptrdiff_t closeIndex = static_cast<const char*>(close) - Text.data();
  const void* open = memrchr(Text.data(), '(', static_cast<size_t>(closeIndex));
  if (open == nullptr) return false;
  Group.Lp = static_cast<const char*>(open) - Text.data() + 1;
  Group.Rp = closeIndex + 1;
  return true;
}

// The phases of one group that holds no other parentheses. Each scan runs k
// from Lp + 1 while k < Rp; every collapse lowers Rp, and after a collapse k
// stays where it is, so the scan goes on with the character that now follows
// the new placeholder. Operands are not tested: an operator takes the slots
// of its two neighbours and a function the slot after it, whatever stands
// there.
template <typename TText, typename TArithmetic>
class TGroupReducer {
 public:
  using TSlot = typename TArithmetic::TSlot;

  TGroupReducer(TText& Text, TArithmetic& Arithmetic, TGroup Group)
      : text_(Text), arithmetic_(Arithmetic), lp_(Group.Lp), rp_(Group.Rp) {}

  void Run() {
    if (rp_ > lp_ + 1) {
      Powers();
      if (!Functions() || !Products()) return;
      Sign();
      Sums();
    }
    // An empty group takes the empty slot of its ")" and, if there is one,
    // swallows the character after it.
    text_.Collapse(lp_, lp_ + 2, text_.Slot(lp_ + 1));
  }

 private:
  // Chains group from the left: 2^3^2 is (2^3)^2.
  void Powers() {
    for (std::ptrdiff_t k = Next(lp_ + 1, IsPowerSign); k < rp_; k = Next(k, IsPowerSign)) {
      CollapseBinary(k, arithmetic_.Power(text_.Slot(k - 1), text_.Slot(k + 1)));
    }
  }

  // A function takes the one operand after it, after the powers.
  bool Functions() {
    for (std::ptrdiff_t k = Next(lp_ + 1, IsFunctionByte); k < rp_; k = Next(k, IsFunctionByte)) {
      const auto code = static_cast<unsigned char>(text_.At(k));
      const TSlot y = arithmetic_.Function(code, text_.Slot(k + 1));
      if (arithmetic_.Stopped()) return false;
      text_.Collapse(k, k + 1, y);
      rp_ -= 1;
    }
    return true;
  }

  // "*" and "/" share one left-to-right scan.
  bool Products() {
    for (std::ptrdiff_t k = Next(lp_ + 1, IsProductSign); k < rp_; k = Next(k, IsProductSign)) {
      if (text_.At(k) == '*') {
        CollapseBinary(k, arithmetic_.Multiply(text_.Slot(k - 1), text_.Slot(k + 1)));
        continue;
      }
      const TSlot quotient = arithmetic_.Divide(text_.Slot(k - 1), text_.Slot(k + 1));
      if (arithmetic_.Stopped()) return false;
      CollapseBinary(k, quotient);
    }
    return true;
  }

  // The unary minus binds more weakly than products and more strongly than
  // sums; it is only ever read at the group's start.
  void Sign() {
    if (text_.At(lp_ + 1) != kCodeUnaryMinus) return;
    text_.Collapse(lp_ + 1, lp_ + 2, arithmetic_.Negate(text_.Slot(lp_ + 2)));
    rp_ -= 1;
  }

  // "+" and "-" share one left-to-right scan.
  void Sums() {
    for (std::ptrdiff_t k = Next(lp_ + 1, IsSumSign); k < rp_; k = Next(k, IsSumSign)) {
      if (text_.At(k) == '+') {
        CollapseBinary(k, arithmetic_.Add(text_.Slot(k - 1), text_.Slot(k + 1)));
      } else {
        CollapseBinary(k, arithmetic_.Subtract(text_.Slot(k - 1), text_.Slot(k + 1)));
      }
    }
  }

  static bool IsPowerSign(unsigned char C) { return C == '^'; }
  static bool IsFunctionByte(unsigned char C) {
    return static_cast<unsigned char>(C - kCodeSin) <= kCodeFactorial - kCodeSin;
  }
  static bool IsProductSign(unsigned char C) { return (C == '*') | (C == '/'); }
  static bool IsSumSign(unsigned char C) { return (C == '+') | (C == '-'); }

  // The first position from k on, before Rp, whose character Wanted accepts;
  // Rp when there is none. Characters the phase does not act on are passed
  // over, as the scan passes over them one by one.
  template <typename TWanted>
  std::ptrdiff_t Next(std::ptrdiff_t K, TWanted Wanted) const {
    const std::ptrdiff_t end = std::min(rp_, text_.Length() + 1);
    if (K >= end) return rp_;
    const char* text = text_.WorkText.data();
    const char* found = FindByte(text + (K - 1), text + (end - 1), Wanted);
    return found == text + (end - 1) ? rp_ : (found - text) + 1;
  }

  // Operator at k with its two neighbours becomes one placeholder at k - 1.
  void CollapseBinary(std::ptrdiff_t K, TSlot V) {
    text_.Collapse(K - 1, K + 1, V);
    rp_ -= 2;
  }

  TText& text_;
  TArithmetic& arithmetic_;
  std::ptrdiff_t lp_;
  std::ptrdiff_t rp_;
};

template <typename TText, typename TArithmetic>
void ReduceGroupWith(TText& Text, TArithmetic& Arithmetic, TGroup Group) {
  TGroupReducer<TText, TArithmetic>(Text, Arithmetic, Group).Run();
}

// How the reduction of a whole text ends.
enum class TReductionEnd {
  Value,    // one placeholder is left, its slot holding the result
  Syntax,   // the parentheses no longer pair up
  Stopped,  // a tested condition failed (Arithmetic.Stopped())
};

// Reduces the innermost group, leftmost first, until one position is left.
template <typename TText, typename TArithmetic>
TReductionEnd ReduceText(TText& Text, TArithmetic& Arithmetic) {
  while (Text.Length() > 1) {
    TGroup group;
    if (!FindInnermostGroup(Text.WorkText, group)) return TReductionEnd::Syntax;
    ReduceGroupWith(Text, Arithmetic, group);
    if (Arithmetic.Stopped()) return TReductionEnd::Stopped;
  }
  return TReductionEnd::Value;
}

}  // namespace veltrane
