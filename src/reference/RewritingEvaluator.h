// The evaluation of a formula by rewriting its text, step by step, on every
// call: the definition of every result that TCalculForm::EvaluateFormula
// gives faster from a translated formula.
#pragma once

#include <string>

#include "calcul/CalculForm.h"

namespace veltrane {

// Evaluates Formula with the variables and the power budget of Form, with
// the outcomes of TCalculForm::EvaluateFormula: a value and an empty
// Message, 1e20 and the text of a tested condition, or EFloatError with
// Value untouched (also for a formula longer than kMaxFormulaLength).
void EvaluateFormulaByRewriting(const TCalculForm& Form, const std::string& Formula, double& Value,
                                std::string& Message);

}  // namespace veltrane
