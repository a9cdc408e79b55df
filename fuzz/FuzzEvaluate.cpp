// EvaluateFormula on arbitrary bytes. The first 16 bytes are r and s (two
// doubles, missing bytes read as zero); the rest is the formula, any bytes at
// all. Whatever comes in, the evaluation ends with a finite value and no
// message, with 1e20 and one of the evaluator's messages, or with EFloatError
// and the value untouched. Anything else (a crash, a sanitizer report, another
// exception, a hang) is a finding. The translated form that EvaluateFormula
// runs must also end every formula exactly as the text rewriting does: the
// same value bits, the same message, the same fault and the same steps of the
// rendering's budget spent; also when it evaluates again with only some
// variables changed. A read-back of the formula that calls itself exact
// must end as the formula does too.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzFinding.h"
#include "calcul/CalculForm.h"
#include "calcul/FormulaReadBack.h"
#include "calcul/Messages.h"
#include "common/FloatError.h"
#include "reference/RewritingEvaluator.h"

namespace {

using veltrane::fuzz::Require;

double DoubleAt(const uint8_t* Data, size_t Size, size_t Offset) {
  uint8_t bytes[sizeof(double)] = {};
  if (Offset < Size) std::memcpy(bytes, Data + Offset, std::min(sizeof bytes, Size - Offset));
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

bool IsEvaluatorMessage(const std::string& Message) {
  using namespace veltrane;
  for (const char* known : {kMsgLogarithm, kMsgTangent, kMsgSquareRoot, kMsgArcSin, kMsgArcCos,
                            kMsgFactorial, kMsgDivision, kMsgSyntax}) {
    if (Message == known) return true;
  }
  return false;
}

// Every evaluation runs in a rendering of its own whose budget of power steps
// runs out within a few long powers; past it, a power goes in one go. Both
// ways spend the budget alike (it is compared), and multiplying a power out
// for its full million steps, a few milliseconds each and the same in both
// ways by construction, made the slowest inputs take over a second. The
// budget of one evaluation and the million-step limit of one power, which
// this never reaches, are held by the unit tests (RenderingBudgetTest,
// ArithmeticTest).
constexpr int64_t kRenderingSteps = 3000;

// Neither a result nor the error value: a value that no evaluation writes.
constexpr double kUnwritten = -0.123456789;

struct TOutcome {
  uint64_t ValueBits = 0;
  std::string Message = "before";
  bool Faulted = false;
  veltrane::TFault Fault = veltrane::TFault::Overflow;
  int64_t StepsLeft = 0;
  bool operator==(const TOutcome&) const = default;
};

TOutcome Evaluate(veltrane::TCalculForm& Form, const std::string& Formula, bool Rewriting) {
  TOutcome outcome;
  double value = kUnwritten;
  Form.StartRendering(kRenderingSteps);
  try {
    if (Rewriting) {
      veltrane::EvaluateFormulaByRewriting(Form, Formula, value, outcome.Message);
    } else {
      Form.EvaluateFormula(Formula, value, outcome.Message);
    }
  } catch (const veltrane::EFloatError& fault) {
    outcome.Faulted = true;
    outcome.Fault = fault.Fault();
  }
  std::memcpy(&outcome.ValueBits, &value, sizeof value);
  outcome.StepsLeft = Form.RenderingPowerStepsLeft();
  return outcome;
}

// A fault leaves the value untouched; a message comes with the error value
// and a value without one is finite.
void RequireValidOutcome(const TOutcome& Outcome) {
  double value;
  std::memcpy(&value, &Outcome.ValueBits, sizeof value);
  if (Outcome.Faulted) {
    Require(Outcome.Fault != veltrane::TFault::Refused, "the evaluator refused a formula");
    Require(value == kUnwritten, "a fault wrote the value");
  } else if (Outcome.Message.empty()) {
    Require(std::isfinite(value), "a value that is not finite");
  } else {
    Require(IsEvaluatorMessage(Outcome.Message), "a message the evaluator does not have");
    Require(value == veltrane::kErrorValue, "a message without the error value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  constexpr size_t kVariableBytes = 2 * sizeof(double);
  // One evaluator for the whole run, as the program keeps one: a fresh one
  // zeroes the near megabyte of its remembered results, which cost more
  // than the evaluations. What it keeps from earlier inputs, the last few
  // translations and function results, must not change any outcome.
  static veltrane::TCalculForm form;
  form.VarR = DoubleAt(Data, Size, 0);
  form.VarS = DoubleAt(Data, Size, sizeof(double));
  // The panel's number rules never give a NaN or an infinity.
  if (!std::isfinite(form.VarR) || !std::isfinite(form.VarS)) return -1;
  const std::string formula =
      Size > kVariableBytes
          ? std::string(reinterpret_cast<const char*>(Data) + kVariableBytes, Size - kVariableBytes)
          : std::string();

  // At each point twice, and at the second with only s changed: the
  // translated form reruns only the steps that changed variables reach. The
  // rewriting keeps nothing from one evaluation to the next, so it runs once
  // a point.
  const double firstS = form.VarS;
  for (const double s : {firstS, -firstS}) {
    form.VarS = s;
    const TOutcome rewritten = Evaluate(form, formula, true);
    RequireValidOutcome(rewritten);
    Require(Evaluate(form, formula, false) == rewritten,
            s == firstS ? "the translated form and the text rewriting disagree"
                        : "the two ways disagree when only s changes");
    Require(Evaluate(form, formula, false) == rewritten,
            "the two ways disagree at the same point again");
  }
  const veltrane::TFormulaReadBack readBack = veltrane::ReadFormulaBack(formula);
  if (readBack.Exact) {
    Require(Evaluate(form, readBack.Text, true) == Evaluate(form, formula, true),
            "an exact read-back ends otherwise than its formula");
  }
  return 0;
}
