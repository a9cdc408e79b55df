// The working state of one evaluation: the working text and one value slot
// per text position.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "calcul/Arithmetic.h"

namespace veltrane {

// The value of every slot that holds no operand. Stray characters taken as
// operands count as this.
inline constexpr double kEmptySlot = 1e-20;

// Positions count from 1. A placeholder at position p has its operand's value
// in slot p; the slot of every other character, and of every position past the
// end of the text, holds kEmptySlot. The slots grow with the text, so a text of
// any length is accommodated.
struct TEvalState {
  std::string WorkText;
  std::vector<double> Slots;  // Slots[p - 1] belongs to position p
  TPowerBudget PowerBudget;   // steps of whole powers this evaluation may still multiply out

  std::ptrdiff_t Length() const { return static_cast<std::ptrdiff_t>(WorkText.size()); }

  // The character at p as a byte value, or -1 past either end of the text.
  int At(std::ptrdiff_t p) const {
    if (p < 1 || p > Length()) return -1;
    return static_cast<unsigned char>(WorkText[p - 1]);
  }

  double Slot(std::ptrdiff_t p) const {
    if (p < 1 || p > static_cast<std::ptrdiff_t>(Slots.size())) return kEmptySlot;
    return Slots[p - 1];
  }

  // A fresh text with every slot empty, and a fresh evaluation's budget (the
  // driver adds the rendering's, if one runs).
  void Reset(std::string text) {
    WorkText = std::move(text);
    Slots.assign(WorkText.size(), kEmptySlot);
    PowerBudget = {};
  }

  // Positions a to b (b may lie past the end) become one placeholder at a with
  // value v; the characters after b move left together with their slots.
  void Collapse(std::ptrdiff_t a, std::ptrdiff_t b, double v);
};

}  // namespace veltrane
