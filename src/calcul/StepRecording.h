// An arithmetic for the group reducer that computes nothing: each collapse
// becomes a step of the deriving class, whose Step(Op, A, B, Code) records it
// and returns the slot of its result. Nothing is tested, so nothing stops.
#pragma once

#include "calcul/FormulaTape.h"

namespace veltrane {

// KNone is the slot given as B to the one-operand steps.
template <typename TRecorder, typename TSlotType, const TSlotType& KNone>
class TStepRecording {
 public:
  using TSlot = TSlotType;

  TSlot Power(TSlot Base, TSlot Exponent) { return Record(TTapeOp::Power, Base, Exponent); }
  TSlot Function(unsigned char Code, TSlot X) { return Record(TTapeOp::Function, X, KNone, Code); }
  TSlot Multiply(TSlot A, TSlot B) { return Record(TTapeOp::Multiply, A, B); }
  TSlot Divide(TSlot A, TSlot B) { return Record(TTapeOp::Divide, A, B); }
  TSlot Negate(TSlot A) { return Record(TTapeOp::Negate, A, KNone); }
  TSlot Add(TSlot A, TSlot B) { return Record(TTapeOp::Add, A, B); }
  TSlot Subtract(TSlot A, TSlot B) { return Record(TTapeOp::Subtract, A, B); }
  static constexpr bool Stopped() { return false; }

 private:
  TSlot Record(TTapeOp Op, TSlot A, TSlot B, unsigned char Code = 0) {
    return static_cast<TRecorder&>(*this).Step(Op, A, B, Code);
  }
};

}  // namespace veltrane
