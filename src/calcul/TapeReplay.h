// One evaluation by a translated formula.
#pragma once

#include <string>

#include "calcul/CalculForm.h"
#include "calcul/FormulaTape.h"
#include "calcul/FunctionMemo.h"

namespace veltrane {

// Replays Tape with the variables of Form, leaving Value and Message, or
// raising the fault, exactly as the text-rewriting evaluation of the same
// formula would. Tape's registers are the working storage.
void ReplayTape(TFormulaTape& Tape, const TCalculForm& Form, TFunctionMemo& Memo, double& Value,
                std::string& Message);

}  // namespace veltrane
