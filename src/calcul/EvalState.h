// The working state of one evaluation by rewriting: the working text with a
// value in each slot, and the budget of its whole powers.
#pragma once

#include "calcul/Arithmetic.h"
#include "calcul/SlotText.h"

namespace veltrane {

// The value of every slot that holds no operand. Stray characters taken as
// operands count as this.
inline constexpr double kEmptySlot = 1e-20;

struct TEvalState : TSlotText<double, kEmptySlot> {
  // Steps of whole powers this evaluation may still multiply out: a fresh
  // evaluation's, to which the driver adds the rendering's, if one runs.
  TPowerBudget PowerBudget;
};

}  // namespace veltrane
