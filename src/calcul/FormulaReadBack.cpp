#include "calcul/FormulaReadBack.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "calcul/CalculForm.h"
#include "calcul/FormulaReading.h"
#include "calcul/FormulaTape.h"
#include "calcul/ReadBackWarnings.h"
#include "calcul/ReadBackWords.h"
#include "calcul/ReadBackWriter.h"
#include "common/FloatError.h"

namespace veltrane {

namespace {

// The text of a reading: the number that faults, its value, or the steps
// left untaken when the parentheses no longer pair up, each piece in
// parentheses and followed by one ")" that unpairs them again (with no
// piece, "))": the empty group "()" takes the second ")" with it).
std::string WriteReading(const TFormulaReading& Reading, bool Explicit) {
  switch (Reading.End) {
    case TTapeEnd::SubstitutionFault:
      return Lowered(Reading.Typed(Reading.FaultSpan));
    case TTapeEnd::Value:
      return WriteNode(Reading, Reading.Result, Explicit);
    case TTapeEnd::Syntax:
      break;
  }
  const std::vector<uint32_t> pieces = Reading.UntakenSteps();
  if (pieces.empty()) return "))";
  if (pieces.size() == 1) return WriteNode(Reading, pieces.front(), Explicit) + ")";
  std::string text;
  for (const uint32_t piece : pieces)
    text += Parenthesised(WriteNode(Reading, piece, Explicit));
  return text + ")";
}

// What a register of a tape holds, the same in any tape: a constant by its
// bits (the empty register is the constant 1e-20), a variable by its
// letter, a step's result by the step's place.
enum class TMeaningKind : unsigned char { Constant, Variable, Step };

struct TRegisterMeaning {
  TMeaningKind Kind = TMeaningKind::Constant;
  uint64_t Key = 0;
  bool operator==(const TRegisterMeaning&) const = default;
};

std::vector<TRegisterMeaning> RegisterMeanings(const TFormulaTape& Tape) {
  std::vector<TRegisterMeaning> meanings(Tape.Registers.size());
  for (size_t r = 0; r < meanings.size(); ++r)
    meanings[r] = {TMeaningKind::Constant, std::bit_cast<uint64_t>(Tape.Registers[r])};
  for (const TVariableLoad& load : Tape.Loads)
    meanings[load.Register] = {TMeaningKind::Variable,
                               static_cast<uint64_t>(static_cast<unsigned char>(load.Letter))};
  for (size_t step = 0; step < Tape.Steps.size(); ++step)
    meanings[Tape.Steps[step].Result] = {TMeaningKind::Step, step};
  return meanings;
}

bool SameSteps(const TFormulaTape& A, const TFormulaTape& B) {
  if (A.End != B.End || A.Steps.size() != B.Steps.size()) return false;
  if (A.End == TTapeEnd::SubstitutionFault) return A.Fault == B.Fault && A.FaultText == B.FaultText;
  const std::vector<TRegisterMeaning> a = RegisterMeanings(A);
  const std::vector<TRegisterMeaning> b = RegisterMeanings(B);
  for (size_t i = 0; i < A.Steps.size(); ++i) {
    const TTapeStep& x = A.Steps[i];
    const TTapeStep& y = B.Steps[i];
    if (x.Op != y.Op || x.Code != y.Code || !(a[x.A] == b[y.A])) return false;
    const bool unary = x.Op == TTapeOp::Function || x.Op == TTapeOp::Negate;
    if (!unary && !(a[x.B] == b[y.B])) return false;
  }
  return A.End != TTapeEnd::Value || a[A.Result] == b[B.Result];
}

// Whether Text is a formula that makes the steps of the reading's formula.
bool MakesTheSameSteps(const std::string& Text, const TFormulaTape& Tape) {
  return Text.size() <= kMaxFormulaLength && SameSteps(TranslateFormula(Text), Tape);
}

}  // namespace

TFormulaReadBack ReadFormulaBack(const std::string& Formula) {
  TFormulaReadBack readBack;
  try {
    RefuseOverlongFormula(Formula);
  } catch (const EFloatError& refusal) {
    readBack.Warnings.emplace_back(refusal.what());
    return readBack;
  }
  const TFormulaReading reading = ReadFormula(Formula);
  const TFormulaTape tape = TranslateFormula(Formula);
  // Explicit where that makes the same steps, else as the formula groups.
  readBack.Text = WriteReading(reading, /*Explicit=*/true);
  readBack.Exact = MakesTheSameSteps(readBack.Text, tape);
  if (!readBack.Exact) {
    std::string faithful = WriteReading(reading, /*Explicit=*/false);
    if (MakesTheSameSteps(faithful, tape)) {
      readBack.Text = std::move(faithful);
      readBack.Exact = true;
    }
  }
  readBack.Warnings = ReadingWarnings(reading);
  if (!readBack.Exact) {
    readBack.Warnings.emplace_back(
        "The read-back is not exact: written back, this formula's reading does not make the "
        "same steps in the same order, so where a step stops or faults it may end otherwise.");
  }
  return readBack;
}

}  // namespace veltrane
