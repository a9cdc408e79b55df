#include "calcul/FormulaTape.h"

#include <utility>

#include "calcul/CalculForm.h"
#include "calcul/EvalState.h"
#include "calcul/GroupReducer.h"
#include "calcul/Operands.h"
#include "calcul/SlotText.h"
#include "calcul/Tokenizer.h"

namespace veltrane {

namespace {

// The working text with a register number in each slot.
using TRegisterText = TSlotText<uint32_t, kEmptyRegister>;

// The slots of a translation hold register numbers. An operand's register
// holds a constant's value or is filled by a variable's load; each collapse
// records its step, whose result gets a register of its own. Nothing is
// tested, so nothing stops: the tested conditions are left to the replay.
class TTapeRecorder {
 public:
  using TSlot = uint32_t;

  explicit TTapeRecorder(TFormulaTape& tape) : tape_(tape) {}

  uint32_t Constant(double value) {
    tape_.Registers.push_back(value);
    return static_cast<uint32_t>(tape_.Registers.size() - 1);
  }

  // One register per variable letter: every occurrence reads the same field.
  uint32_t Variable(int letter, TVariableField field) {
    for (const TVariableLoad& load : tape_.Loads)
      if (load.Letter == static_cast<char>(letter)) return load.Register;
    const uint32_t r = Constant(0);
    tape_.Loads.push_back({r, static_cast<char>(letter), field});
    return r;
  }

  uint32_t Power(uint32_t base, uint32_t exponent) { return Step(TTapeOp::Power, base, exponent); }
  uint32_t Function(unsigned char code, uint32_t x) {
    return Step(TTapeOp::Function, x, kEmptyRegister, code);
  }
  uint32_t Multiply(uint32_t a, uint32_t b) { return Step(TTapeOp::Multiply, a, b); }
  uint32_t Divide(uint32_t a, uint32_t b) { return Step(TTapeOp::Divide, a, b); }
  uint32_t Negate(uint32_t a) { return Step(TTapeOp::Negate, a); }
  uint32_t Add(uint32_t a, uint32_t b) { return Step(TTapeOp::Add, a, b); }
  uint32_t Subtract(uint32_t a, uint32_t b) { return Step(TTapeOp::Subtract, a, b); }
  static constexpr bool Stopped() { return false; }

 private:
  uint32_t Step(TTapeOp op, uint32_t a, uint32_t b = kEmptyRegister, unsigned char code = 0) {
    const uint32_t r = Constant(0);
    tape_.Steps.push_back({op, code, a, b, r});
    return r;
  }

  TFormulaTape& tape_;
};

class TTranslator {
 public:
  TFormulaTape Run(const std::string& formula) {
    Translate(formula);
    TraceInputs();
    return std::move(tape_);
  }

 private:
  void Translate(const std::string& formula) {
    tape_.Registers.push_back(kEmptySlot);
    try {
      PlaceOperands(text_, CodeKeywords("(" + formula + ")"), recorder_);
    } catch (const EFloatError& fault) {
      tape_.End = TTapeEnd::SubstitutionFault;
      tape_.Fault = fault.Fault();
      tape_.FaultText = fault.what();
      return;
    }
    if (ReduceText(text_, recorder_) == TReductionEnd::Syntax) {
      tape_.End = TTapeEnd::Syntax;
      return;
    }
    tape_.End = TTapeEnd::Value;
    tape_.Result = text_.Slot(1);
  }

  // The inputs of each register, and so of each step, in step order: a
  // step's operands are loads, constants or earlier steps.
  void TraceInputs() {
    std::vector<TInputMask> inputs(tape_.Registers.size(), 0);
    for (size_t load = 0; load < tape_.Loads.size(); ++load)
      inputs[tape_.Loads[load].Register] = LoadBit(load);
    tape_.StepInputs.reserve(tape_.Steps.size());
    for (const TTapeStep& step : tape_.Steps) {
      TInputMask mask = inputs[step.A] | inputs[step.B];
      if (step.Op == TTapeOp::Power) mask |= kAlwaysRun;
      inputs[step.Result] = mask;
      tape_.StepInputs.push_back(mask);
    }
  }

  TFormulaTape tape_;
  TTapeRecorder recorder_{tape_};
  TRegisterText text_;
};

}  // namespace

TFormulaTape TranslateFormula(const std::string& Formula) {
  return TTranslator().Run(Formula);
}

}  // namespace veltrane
