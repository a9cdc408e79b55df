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
[[gnu::always_inline]] inline bool RunStepsBody(const std::vector<TTapeStep>& steps, double* r,
                                                TFunctionMemo& memo, TPowerBudget& budget,
                                                std::string& message) {
  for (const TTapeStep& step : steps) {
    const double a = r[step.A];
    const double b = r[step.B];
    double& result = r[step.Result];
    switch (step.Op) {
      case TTapeOp::Power:
        result = memo.Power(a, b, budget);
        break;
      case TTapeOp::Function:
        result = memo.Apply(step.Code, a, message);
        if (!message.empty()) return false;
        break;
      case TTapeOp::Multiply:
        result = SlotProduct(a, b);
        break;
      case TTapeOp::Divide:
        if (IsRefusedDivisor(b)) {
          message = kMsgDivision;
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
[[gnu::target("fma")]] bool RunStepsWithFma(const std::vector<TTapeStep>& steps, double* r,
                                            TFunctionMemo& memo, TPowerBudget& budget,
                                            std::string& message) {
  return RunStepsBody(steps, r, memo, budget, message);
}

bool RunStepsPlain(const std::vector<TTapeStep>& steps, double* r, TFunctionMemo& memo,
                   TPowerBudget& budget, std::string& message) {
  return RunStepsBody(steps, r, memo, budget, message);
}

// The whole powers draw on one budget per evaluation, as in the rewriting.
bool RunSteps(const std::vector<TTapeStep>& steps, double* r, TFunctionMemo& memo,
              TPowerBudget budget, std::string& message) {
  static const bool hasFma = __builtin_cpu_supports("fma");
  return hasFma ? RunStepsWithFma(steps, r, memo, budget, message)
                : RunStepsPlain(steps, r, memo, budget, message);
}

// Reads the variables into their registers; the loads whose bits changed.
TInputMask LoadVariables(TFormulaTape& tape, const TCalculForm& form) {
  TInputMask changed = 0;
  double* r = tape.Registers.data();
  for (size_t load = 0; load < tape.Loads.size(); ++load) {
    const double value = ReadVariable(tape.Loads[load].Field, form);
    if (std::bit_cast<uint64_t>(value) != std::bit_cast<uint64_t>(r[tape.Loads[load].Register])) {
      r[tape.Loads[load].Register] = value;
      changed |= LoadBit(load);
    }
  }
  return changed;
}

// The steps that must run when the Changed inputs have new bits.
const std::vector<TTapeStep>& StepsToRun(TFormulaTape& tape, TInputMask changed) {
  if (!tape.Warm) return tape.Steps;
  changed |= kAlwaysRun;
  if (changed != tape.PartialChanged) {
    tape.PartialChanged = 0;  // until the list is whole
    tape.PartialSteps.clear();
    for (size_t step = 0; step < tape.Steps.size(); ++step)
      if (tape.StepInputs[step] & changed) tape.PartialSteps.push_back(tape.Steps[step]);
    tape.PartialChanged = changed;
  }
  return tape.PartialSteps;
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
