// Writing the nodes of a formula's reading as formula text.
#pragma once

#include <cstdint>
#include <string>

#include "calcul/FormulaReading.h"

namespace veltrane {

std::string Parenthesised(std::string Text);

// Node Id of Reading as a formula that makes its steps in their order. A
// step made in another group than the step that takes it is written in
// parentheses, so the text has the reading's groups (those that hold a
// step) and, inside each, the phases take the same steps in the same order.
// Explicit puts every function's argument in parentheses, which for a power
// (taken inside the function's group) makes a group the formula did not
// have; otherwise the function word is followed by the power as it stands.
std::string WriteNode(const TFormulaReading& Reading, uint32_t Id, bool Explicit);

// The working text left by a reading whose parentheses no longer pair up:
// each operand or step as WriteNode writes it (a blank between two of them),
// each code as its word and every other character as it stands.
std::string WriteLeftText(const TFormulaReading& Reading);

}  // namespace veltrane
