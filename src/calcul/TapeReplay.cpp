#include "calcul/TapeReplay.h"

#include "calcul/Arithmetic.h"
#include "calcul/Messages.h"
#include "calcul/Operands.h"
#include "calcul/SlotArithmetic.h"

namespace veltrane {

namespace {

// Runs the steps; false when a tested condition stopped the evaluation, its
// text then in Message.
[[gnu::always_inline]] inline bool RunStepsBody(const TFormulaTape& tape, double* r,
                                                TFunctionMemo& memo, TPowerBudget& budget,
                                                std::string& message) {
  for (const TTapeStep& step : tape.Steps) {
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
[[gnu::target("fma")]] bool RunStepsWithFma(const TFormulaTape& tape, double* r,
                                            TFunctionMemo& memo, TPowerBudget& budget,
                                            std::string& message) {
  return RunStepsBody(tape, r, memo, budget, message);
}

bool RunStepsPlain(const TFormulaTape& tape, double* r, TFunctionMemo& memo, TPowerBudget& budget,
                   std::string& message) {
  return RunStepsBody(tape, r, memo, budget, message);
}

// The whole powers draw on one budget per evaluation, as in the rewriting.
bool RunSteps(const TFormulaTape& tape, double* r, TFunctionMemo& memo, TPowerBudget budget,
              std::string& message) {
  static const bool hasFma = __builtin_cpu_supports("fma");
  return hasFma ? RunStepsWithFma(tape, r, memo, budget, message)
                : RunStepsPlain(tape, r, memo, budget, message);
}

}  // namespace

void ReplayTape(TFormulaTape& Tape, const TCalculForm& Form, TFunctionMemo& Memo, double& Value,
                std::string& Message) {
  // A number of the formula that faults does so before Message is cleared.
  if (Tape.End == TTapeEnd::SubstitutionFault) throw EFloatError(Tape.Fault, Tape.FaultText);
  double* r = Tape.Registers.data();
  for (const TVariableLoad& load : Tape.Loads)
    r[load.Register] = ReadVariable(load.Field, Form);
  Message.clear();
  if (!RunSteps(Tape, r, Memo, Form.EvaluationPowerBudget(), Message)) {
    Value = kErrorValue;
    return;
  }
  if (Tape.End == TTapeEnd::Syntax) {
    Message = kMsgSyntax;
    Value = kErrorValue;
    return;
  }
  Value = r[Tape.Result];
}

}  // namespace veltrane
