/*
 * Evaluates formula texts through a cache of translations: a text's length is checked, its tape is
 * fetched from the cache, and the tape is replayed against this evaluator. VariablesRead takes the
 * same path but reads the tape's loads instead of replaying it.
 */
#include "calcul/CalculForm.h"

#include <string>

#include "calcul/FormulaCache.h"
#include "calcul/TapeReplay.h"
#include "common/FloatError.h"

namespace veltrane {

void RefuseOverlongFormula(const std::string& Formula) {
  if (Formula.size() <= kMaxFormulaLength) return;
  throw EFloatError(TFault::Refused, "A formula of " + std::to_string(Formula.size()) +
                                         " characters is refused: a formula may hold at most " +
                                         std::to_string(kMaxFormulaLength) + " characters.");
}

TFormulaCacheHolder::TFormulaCacheHolder() : cache_(std::make_unique<TFormulaCache>()) {}

// The source's cache is not shared or copied: the new holder makes its own through the default
// constructor.
TFormulaCacheHolder::TFormulaCacheHolder(const TFormulaCacheHolder&) : TFormulaCacheHolder() {}

// Keeps this holder's own cache, so resetting an evaluator by assignment does not discard its
// translations.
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
  // Comes before the cache lookup, so an overlong text throws without being translated.
  RefuseOverlongFormula(Formula);
  TFormulaCache& cache = formulas_.Get();
  ReplayTape(cache.TapeOf(Formula), *this, cache.Memo(), Value, Message);
}

// A translation loads each letter once, where the substitution first meets it.
std::string TCalculForm::VariablesRead(const std::string& Formula) const {
  RefuseOverlongFormula(Formula);
  std::string letters;
  for (const TVariableLoad& load : formulas_.Get().TapeOf(Formula).Loads)
    letters += load.Letter;
  return letters;
}

}  // namespace veltrane
