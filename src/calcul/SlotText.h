// A working text with one slot per position. What a slot holds depends on
// who rewrites the text: a value while a formula is evaluated by rewriting,
// a register number while it is translated into replayable steps. Both walk
// the same positions and make the same collapses.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "calcul/Codes.h"

namespace veltrane {

// Positions count from 1. A placeholder at position p has its operand in slot
// p; the slot of every other character, and of every position past the end of
// the text, holds kEmpty. The slots grow with the text, so a text of any
// length is accommodated.
template <typename TSlot, const TSlot& KEmpty>
struct TSlotText {
  std::string WorkText;
  std::vector<TSlot> Slots;  // Slots[p - 1] belongs to position p

  std::ptrdiff_t Length() const { return static_cast<std::ptrdiff_t>(WorkText.size()); }

  // The character at p as a byte value, or -1 past either end of the text.
  int At(std::ptrdiff_t P) const {
    if (P < 1 || P > Length()) return -1;
    return static_cast<unsigned char>(WorkText[P - 1]);
  }

  TSlot Slot(std::ptrdiff_t P) const {
    if (P < 1 || P > static_cast<std::ptrdiff_t>(Slots.size())) return KEmpty;
    return Slots[P - 1];
  }

  // A fresh text with every slot empty.
  void Reset(std::string Text) {
    WorkText = std::move(Text);
    Slots.assign(WorkText.size(), KEmpty);
  }

  // Positions a to b (b may lie past the end) become one placeholder at a
  // holding v; the characters after b move left together with their slots.
  // Positions past the end hold nothing to replace.
  void Collapse(std::ptrdiff_t A, std::ptrdiff_t B, TSlot V) {
    if (A < 1 || A > Length()) return;
    const std::ptrdiff_t last = B < Length() ? B : Length();
    WorkText[A - 1] = kPlaceholder;
    Slots[A - 1] = V;
    if (last > A) {
      WorkText.erase(A, last - A);
      Slots.erase(Slots.begin() + A, Slots.begin() + last);
    }
  }
};

}  // namespace veltrane
