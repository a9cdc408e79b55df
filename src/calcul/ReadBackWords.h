// The words of a read-back: how a function code, an operator and a number
// are written in the formula language.
#pragma once

#include <string>

#include "calcul/FormulaTape.h"

namespace veltrane {

// The function word of a code byte (200 to 211), in lower case: "sin".
const char* FunctionWord(unsigned char Code);

// The sign of a binary operation: "^", "*", "/", "+" or "-".
const char* OperatorSign(TTapeOp Op);

// A number of the formula (never negative) as the shortest text that the
// operand rules read back as the same double: "2", "0.5", "1e20", and small
// numbers written out ("0.00000000000000000001"), since an exponent in a
// formula has no sign.
std::string NumberText(double Value);

// ASCII letters in lower case, other bytes as they are.
std::string Lowered(std::string Text);

}  // namespace veltrane
