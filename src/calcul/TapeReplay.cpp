#include "calcul/TapeReplay.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "calcul/Arithmetic.h"
#include "calcul/Messages.h"
#include "calcul/Operands.h"
#include "calcul/SlotArithmetic.h"

namespace veltrane {

namespace {

// Runs the steps; false when a tested condition stopped the evaluation, its
// text then in Message.
[[gnu::always_inline]] inline bool RunStepsBody(const std::vector<TTapeStep>& Steps, double* R,
                                                TFunctionMemo& Memo, TPowerBudget& Budget,
                                                std::string& Message) {
  for (const TTapeStep& step : Steps) {
    const double a = R[step.A];
    const double b = R[step.B];
    double& result = R[step.Result];
    switch (step.Op) {
      case TTapeOp::Power:
        result = Memo.Power(a, b, Budget);
        break;
      case TTapeOp::Function:
        result = Memo.Apply(step.Code, a, Message);
        if (!Message.empty()) return false;
        break;
      case TTapeOp::Multiply:
        result = SlotProduct(a, b);
        break;
      case TTapeOp::Divide:
        if (IsRefusedDivisor(b)) {
          Message = kMsgDivision;
          return false;
        }
        result = SlotQuotient(a, b);
        break;
      case TTapeOp::Negate:
        result = SlotNegation(a);
        break;
      case TTapeOp::Add:
        result = SlotSum(a, b);
        break;
      case TTapeOp::Subtract:
        result = SlotDifference(a, b);
        break;
    }
  }
  return true;
}

// The same compiled for processors with the fused multiply-add, which the
// operators' arithmetic then uses as one instruction.
[[gnu::target("fma")]] bool RunStepsWithFma(const std::vector<TTapeStep>& Steps, double* R,
                                            TFunctionMemo& Memo, TPowerBudget& Budget,
                                            std::string& Message) {
  return RunStepsBody(Steps, R, Memo, Budget, Message);
}

bool RunStepsPlain(const std::vector<TTapeStep>& Steps, double* R, TFunctionMemo& Memo,
                   TPowerBudget& Budget, std::string& Message) {
  return RunStepsBody(Steps, R, Memo, Budget, Message);
}

// The whole powers draw on one budget per evaluation, as in the rewriting.
bool RunSteps(const std::vector<TTapeStep>& Steps, double* R, TFunctionMemo& Memo,
              TPowerBudget Budget, std::string& Message) {
  static const bool hasFma = __builtin_cpu_supports("fma");
  return hasFma ? RunStepsWithFma(Steps, R, Memo, Budget, Message)
                : RunStepsPlain(Steps, R, Memo, Budget, Message);
}

// Reads the variables into their registers; the loads whose bits changed.
TInputMask LoadVariables(TFormulaTape& Tape, const TCalculForm& Form) {
  TInputMask changed = 0;
  double* r = Tape.Registers.data();
  for (size_t load = 0; load < Tape.Loads.size(); ++load) {
    const double value = ReadVariable(Tape.Loads[load].Field, Form);
    if (std::bit_cast<uint64_t>(value) != std::bit_cast<uint64_t>(r[Tape.Loads[load].Register])) {
      r[Tape.Loads[load].Register] = value;
      changed |= LoadBit(load);
    }
  }
  return changed;
}

// The steps that must run when the Changed inputs have new bits.
const std::vector<TTapeStep>& StepsToRun(TFormulaTape& Tape, TInputMask Changed) {
  if (!Tape.Warm) return Tape.Steps;
  Changed |= kAlwaysRun;
  if (Changed != Tape.PartialChanged) {
    Tape.PartialChanged = 0;  // until the list is whole
    Tape.PartialSteps.clear();
    for (size_t step = 0; step < Tape.Steps.size(); ++step)
      if (Tape.StepInputs[step] & Changed) Tape.PartialSteps.push_back(Tape.Steps[step]);
    Tape.PartialChanged = Changed;
  }
  return Tape.PartialSteps;
}

}  // namespace

void ReplayTape(TFormulaTape& Tape, const TCalculForm& Form, TFunctionMemo& Memo, double& Value,
                std::string& Message) {
  // A number of the formula that faults does so before Message is cleared.
  if (Tape.End == TTapeEnd::SubstitutionFault) throw EFloatError(Tape.Fault, Tape.FaultText);
  const std::vector<TTapeStep>& steps = StepsToRun(Tape, LoadVariables(Tape, Form));
  // Cold until every step has run: a stop or a fault leaves registers unset.
  Tape.Warm = false;
  double* r = Tape.Registers.data();
  Message.clear();
  if (!RunSteps(steps, r, Memo, Form.EvaluationPowerBudget(), Message)) {
    Value = kErrorValue;
    return;
  }
  Tape.Warm = true;
  if (Tape.End == TTapeEnd::Syntax) {
    Message = kMsgSyntax;
    Value = kErrorValue;
    return;
  }
  Value = r[Tape.Result];
}

}  // namespace veltrane
