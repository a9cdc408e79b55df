#include "calcul/CalculForm.h"

#include <string_view>

#include "calcul/EvalState.h"
#include "calcul/GroupReduction.h"
#include "calcul/Messages.h"
#include "calcul/Operands.h"
#include "calcul/Tokenizer.h"

namespace veltrane {

namespace {

struct TGroup {
  std::ptrdiff_t Lp = 0;
  std::ptrdiff_t Rp = 0;
};

// The leftmost innermost group: the first ")" and the nearest "(" before it.
// False when the parentheses no longer pair up; the searches stay inside the
// text.
bool FindInnermostGroup(const std::string& text, TGroup& group) {
  const size_t close = text.find(')');
  if (close == std::string::npos) return false;
  const size_t open = std::string_view(text).substr(0, close).rfind('(');
  if (open == std::string_view::npos) return false;
  group.Lp = static_cast<std::ptrdiff_t>(open) + 1;
  group.Rp = static_cast<std::ptrdiff_t>(close) + 1;
  return true;
}

}  // namespace

void TCalculForm::EvaluateFormula(const std::string& Formula, double& Value,
                                  std::string& Message) const {
  TEvalState state;
  // A number too large for a double faults here, before Message is cleared.
  SubstituteOperands(state, *this, CodeKeywords("(" + Formula + ")"));
  Message.clear();
  while (state.Length() > 1) {
    TGroup group;
    if (!FindInnermostGroup(state.WorkText, group)) {
      Message = kMsgSyntax;
      Value = kErrorValue;
      return;
    }
    ReduceGroup(state, group.Lp, group.Rp, Message);
    if (!Message.empty()) {
      Value = kErrorValue;
      return;
    }
  }
  Value = state.Slot(1);
}

}  // namespace veltrane
