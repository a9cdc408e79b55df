// EvaluateFormula on arbitrary bytes. The first 16 bytes are r and s (two
// doubles, missing bytes read as zero); the rest is the formula, any bytes at
// all. Whatever comes in, the evaluation ends with a finite value and no
// message, with 1e20 and one of the evaluator's messages, or with EFloatError
// and the value untouched. Anything else (a crash, a sanitizer report, another
// exception, a hang) is a finding. The translated form that EvaluateFormula
// runs must also end every formula exactly as the text rewriting does: the
// same value bits, the same message, the same fault; also when it evaluates
// again with only some variables changed, and within a rendering whose budget
// of power steps runs out part way.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzFinding.h"
#include "calcul/CalculForm.h"
#include "calcul/Messages.h"
#include "common/FloatError.h"
#include "reference/RewritingEvaluator.h"

namespace {

using veltrane::fuzz::Require;

double DoubleAt(const uint8_t* data, size_t size, size_t offset) {
  uint8_t bytes[sizeof(double)] = {};
  if (offset < size) std::memcpy(bytes, data + offset, std::min(sizeof bytes, size - offset));
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

bool IsEvaluatorMessage(const std::string& message) {
  using namespace veltrane;
  for (const char* known : {kMsgLogarithm, kMsgTangent, kMsgSquareRoot, kMsgArcSin, kMsgArcCos,
                            kMsgFactorial, kMsgDivision, kMsgSyntax}) {
    if (message == known) return true;
  }
  return false;
}

// A rendering's budget of power steps small enough to run out within one
// evaluation of a few long powers.
constexpr int64_t kRenderingSteps = 3000;

// Neither a result nor the error value: a value that no evaluation writes.
constexpr double kUnwritten = -0.123456789;

struct TOutcome {
  uint64_t ValueBits = 0;
  std::string Message = "before";
  bool Faulted = false;
  veltrane::TFault Fault = veltrane::TFault::Overflow;
  bool operator==(const TOutcome&) const = default;
};

TOutcome Evaluate(const veltrane::TCalculForm& form, const std::string& formula, bool rewriting) {
  TOutcome outcome;
  double value = kUnwritten;
  try {
    if (rewriting) {
      veltrane::EvaluateFormulaByRewriting(form, formula, value, outcome.Message);
    } else {
      form.EvaluateFormula(formula, value, outcome.Message);
    }
  } catch (const veltrane::EFloatError& fault) {
    outcome.Faulted = true;
    outcome.Fault = fault.Fault();
  }
  std::memcpy(&outcome.ValueBits, &value, sizeof value);
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kVariableBytes = 2 * sizeof(double);
  veltrane::TCalculForm form;
  form.VarR = DoubleAt(data, size, 0);
  form.VarS = DoubleAt(data, size, sizeof(double));
  // The panel's number rules never give a NaN or an infinity.
  if (!std::isfinite(form.VarR) || !std::isfinite(form.VarS)) return -1;
  const std::string formula =
      size > kVariableBytes
          ? std::string(reinterpret_cast<const char*>(data) + kVariableBytes, size - kVariableBytes)
          : std::string();

  Require(Evaluate(form, formula, false) == Evaluate(form, formula, true),
          "the translated form and the text rewriting disagree");
  // Again at the same point, with s changed, and at that point again: the
  // translated form reruns only the steps that changed variables reach.
  for (const double s : {form.VarS, -form.VarS, -form.VarS}) {
    form.VarS = s;
    Require(Evaluate(form, formula, false) == Evaluate(form, formula, true),
            "the two ways disagree when only some variables change");
  }
  // Within a rendering whose budget of power steps runs out part way, the two
  // ways must also spend it alike.
  veltrane::TCalculForm translated = form;
  veltrane::TCalculForm rewritten = form;
  translated.StartRendering(kRenderingSteps);
  rewritten.StartRendering(kRenderingSteps);
  Require(Evaluate(translated, formula, false) == Evaluate(rewritten, formula, true) &&
              translated.RenderingPowerStepsLeft() == rewritten.RenderingPowerStepsLeft(),
          "the two ways disagree within a rendering");

  double value = kUnwritten;
  std::string message = "before";
  try {
    form.EvaluateFormula(formula, value, message);
  } catch (const veltrane::EFloatError& fault) {
    Require(fault.Fault() != veltrane::TFault::Refused, "the evaluator refused a formula");
    Require(value == kUnwritten, "a fault wrote the value");
    return 0;
  }
  if (message.empty()) {
    Require(std::isfinite(value), "a value that is not finite");
  } else {
    Require(IsEvaluatorMessage(message), "a message the evaluator does not have");
    Require(value == veltrane::kErrorValue, "a message without the error value");
  }
  return 0;
}
