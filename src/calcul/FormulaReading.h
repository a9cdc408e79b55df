// The evaluator's reading of one formula with an expression in each slot
// instead of a value: the operands it reads and the steps it makes, in its
// order, each knowing the characters of the formula it stands for. The
// tokenizer, the operand rules and the group reducer are the evaluator's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calcul/FormulaTape.h"
#include "calcul/Tokenizer.h"

namespace veltrane {

inline constexpr uint32_t kNoNode = UINT32_MAX;

enum class TReadNodeKind : unsigned char {
  Number,    // a run of digits and letters, read as Value
  Pi,        // P and the character after it
  Euler,     // E
  Variable,  // a variable letter
  Stray,     // a character that is no operand, taken as one: 1e-20
  Step,      // an operation of the reduction
};

struct TReadNode {
  TReadNodeKind Kind = TReadNodeKind::Stray;
  double Value = 0;           // a number's value
  char Letter = 0;            // a variable's letter, upper case
  int StrayByte = -1;         // a stray's character; -1 past the end of the text
  TTapeOp Op = TTapeOp::Add;  // a step's operation
  unsigned char Code = 0;     // a function's code byte
  uint32_t A = kNoNode;       // a step's operands (B none for a function or the sign)
  uint32_t B = kNoNode;
  int Group = 0;               // the group reduction that made a step, counted from 1
  uint32_t TakenBy = kNoNode;  // the step that took it as an operand, if one did
  // The characters of the formula it stands for, counted in the formula
  // wrapped in "(" ... ")"; empty for what lies past the end of the text.
  TSourceSpan Span;
  bool Spanned = false;
};

struct TFormulaReading {
  std::string Formula;  // as given
  std::string CodedText;
  std::vector<TSourceSpan> CodedSpans;  // per character of CodedText
  std::vector<TReadNode> Nodes;         // in the order the reading makes them
  TTapeEnd End = TTapeEnd::Value;
  uint32_t Result = kNoNode;  // when End is Value
  // When End is Syntax: the working text left, with the node of each slot.
  std::string LeftText;
  std::vector<uint32_t> LeftSlots;
  // When End is SubstitutionFault: the number that faults, and the fault.
  TSourceSpan FaultSpan;
  std::string FaultText;

  // The formula's characters of Span, without the wrapping parentheses.
  std::string Typed(TSourceSpan Span) const;
  // The steps that no other step takes, in the reading's order.
  std::vector<uint32_t> UntakenSteps() const;
};

// Formula as EvaluateFormula takes it (not longer than kMaxFormulaLength).
TFormulaReading ReadFormula(const std::string& Formula);

}  // namespace veltrane
