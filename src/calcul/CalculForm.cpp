#include "calcul/CalculForm.h"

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
  // A failed test has left its text in Message; parentheses that no longer
  // pair up have not.
  if (ReduceGroups(state, Message) == TReductionEnd::Syntax) Message = kMsgSyntax;
  Value = Message.empty() ? state.Slot(1) : kErrorValue;
}

}  // namespace veltrane
