#include "calcul/EvalState.h"

#include "calcul/Codes.h"

namespace veltrane {

void TEvalState::Collapse(std::ptrdiff_t a, std::ptrdiff_t b, double v) {
  if (a < 1 || a > Length()) return;  // positions past the end hold nothing to replace
  const std::ptrdiff_t last = b < Length() ? b : Length();
  WorkText[a - 1] = kPlaceholder;
  Slots[a - 1] = v;
  if (last > a) {
    WorkText.erase(a, last - a);
    Slots.erase(Slots.begin() + a, Slots.begin() + last);
  }
}

}  // namespace veltrane
