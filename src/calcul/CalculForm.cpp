#include "calcul/CalculForm.h"

#include <cstring>
#include <string>

#include "calcul/EvalState.h"
#include "calcul/FormulaCache.h"
#include "calcul/GroupReduction.h"
#include "calcul/Messages.h"
#include "calcul/Operands.h"
#include "calcul/TapeReplay.h"
#include "calcul/Tokenizer.h"
#include "common/FloatError.h"

namespace veltrane {

namespace {

struct TGroup {
  std::ptrdiff_t Lp = 0;
  std::ptrdiff_t Rp = 0;
};

// The leftmost innermost group: the first ")" and the nearest "(" before it.
// False when the parentheses no longer pair up; the searches stay inside the
// text. Both run at memory speed (memchr, memrchr): a long malformed text can
// be searched once per group.
bool FindInnermostGroup(const std::string& text, TGroup& group) {
  const void* close = std::memchr(text.data(), ')', text.size());
  if (close == nullptr) return false;
  const std::ptrdiff_t closeIndex = static_cast<const char*>(close) - text.data();
  const void* open = memrchr(text.data(), '(', static_cast<size_t>(closeIndex));
  if (open == nullptr) return false;
  group.Lp = static_cast<const char*>(open) - text.data() + 1;
  group.Rp = closeIndex + 1;
  return true;
}

void RefuseOverlong(const std::string& Formula) {
  if (Formula.size() <= kMaxFormulaLength) return;
  throw EFloatError(TFault::Refused, "A formula of " + std::to_string(Formula.size()) +
                                         " characters is refused: a formula may hold at most " +
                                         std::to_string(kMaxFormulaLength) + " characters.");
}

}  // namespace

TFormulaCacheHolder::TFormulaCacheHolder() : cache_(std::make_unique<TFormulaCache>()) {}

TFormulaCacheHolder::TFormulaCacheHolder(const TFormulaCacheHolder&) : TFormulaCacheHolder() {}

TFormulaCacheHolder& TFormulaCacheHolder::operator=(const TFormulaCacheHolder&) {
  return *this;
}

TFormulaCacheHolder::~TFormulaCacheHolder() = default;

void TCalculForm::StartRendering(int64_t PowerSteps) {
  in_rendering_ = true;
  rendering_steps_left_ = PowerSteps;
}

void TCalculForm::EndRendering() {
  in_rendering_ = false;
  rendering_steps_left_ = 0;
}

void TCalculForm::EvaluateFormula(const std::string& Formula, double& Value,
                                  std::string& Message) const {
  RefuseOverlong(Formula);
  TFormulaCache& cache = formulas_.Get();
  ReplayTape(cache.TapeOf(Formula), *this, cache.Memo(), Value, Message);
}

void TCalculForm::EvaluateFormulaByRewriting(const std::string& Formula, double& Value,
                                             std::string& Message) const {
  RefuseOverlong(Formula);
  TEvalState state;
  // A number too large for a double faults here, before Message is cleared.
  SubstituteOperands(state, *this, CodeKeywords("(" + Formula + ")"));
  state.PowerBudget = EvaluationPowerBudget();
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
