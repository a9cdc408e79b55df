#include "calcul/FormulaTape.h"

#include <utility>

#include "calcul/CalculForm.h"
#include "calcul/EvalState.h"
#include "calcul/GroupReducer.h"
#include "calcul/Operands.h"
#include "calcul/SlotText.h"
#include "calcul/StepRecording.h"
#include "calcul/Tokenizer.h"

namespace veltrane {

namespace {

// The working text with a register number in each slot.
using TRegisterText = TSlotText<uint32_t, kEmptyRegister>;

// The slots of a translation hold register numbers. An operand's register
// holds a constant's value or is filled by a variable's load; each collapse
// records its step, whose result gets a register of its own. Nothing is
// tested, so nothing stops: the tested conditions are left to the replay.
class TTapeRecorder : public TStepRecording<TTapeRecorder, uint32_t, kEmptyRegister> {
 public:
  explicit TTapeRecorder(TFormulaTape& Tape) : tape_(Tape) {}

  uint32_t Constant(double Value) {
    tape_.Registers.push_back(Value);
    return static_cast<uint32_t>(tape_.Registers.size() - 1);
  }

  // One register per variable letter: every occurrence reads the same field.
  uint32_t Variable(int Letter, TVariableField Field) {
    for (const TVariableLoad& load : tape_.Loads)
      if (load.Letter == static_cast<char>(Letter)) return load.Register;
    const uint32_t r = Constant(0);
    tape_.Loads.push_back({r, static_cast<char>(Letter), Field});
    return r;
  }

  uint32_t Step(TTapeOp Op, uint32_t A, uint32_t B, unsigned char Code) {
    const uint32_t r = Constant(0);
    tape_.Steps.push_back({Op, Code, A, B, r});
    return r;
  }

 private:
  TFormulaTape& tape_;
};

class TTranslator {
 public:
  TFormulaTape Run(const std::string& Formula) {
    Translate(Formula);
    TraceInputs();
    return std::move(tape_);
  }

 private:
  void Translate(const std::string& Formula) {
    tape_.Registers.push_back(kEmptySlot);
    try {
      PlaceOperands(text_, CodeKeywords("(" + Formula + ")"), recorder_);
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
