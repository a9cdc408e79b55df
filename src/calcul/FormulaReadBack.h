// A formula as the evaluator reads it, written back in the language's own
// notation: the function words spelt out, each number as the value it is
// read as, the groups that the reading makes shown by parentheses; and a
// warning for each trap the reading falls into. The reading is the
// evaluator's own (its tokenizer, operand rules and group reducer), run with
// expressions in the slots instead of values.
#pragma once

#include <string>
#include <vector>

namespace veltrane {

struct TFormulaReadBack {
  // The formula as read, in lower-case ASCII; itself a formula. Empty for a
  // formula too long to be evaluated.
  std::string Text;
  // English sentences, one per trap, quoting the formula's own bytes
  // (Windows-1250, like the formula and the evaluator's messages).
  std::vector<std::string> Warnings;
  // Whether Text translates into the very steps of the formula, in the same
  // order, on the same operands: then it gives the same value, message or
  // fault at every point. A warning says so when it does not.
  bool Exact = false;
};

// Formula in Windows-1250 bytes, any letter case, as EvaluateFormula takes it.
TFormulaReadBack ReadFormulaBack(const std::string& Formula);

}  // namespace veltrane
