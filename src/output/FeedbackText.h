// The feedback of a formula in words, for a tooltip or a line on standard
// error: the evaluator's Czech message as it writes it, an English gloss, and
// where it happened.
#pragma once

#include <string>

#include "engine/FormulaFeedback.h"

namespace veltrane {

// The English meaning of one of the evaluator's messages (Windows-1250, as in
// calcul/Messages.h); empty for a text that is not one of them.
const char* MessageGloss(const std::string& Message);

// UTF-8, such as "Záporný argument logaritmu (the logarithm of a value of
// 1e-10 or less) at r = -3.14, s = 3.14, and at 40 other points"; empty when
// the formula gave no message. Without the gloss for a line with little room.
enum class TGloss { With, Without };
std::string FeedbackText(const TFormulaTrouble& Trouble, TGloss Gloss = TGloss::With);

}  // namespace veltrane
