// Checks that an evaluator's translated form and its text rewriting end a
// formula the same way: the same value bits, the same message, the same
// fault, and Value and Message left alone where the rewriting leaves them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "calcul/CalculForm.h"
#include "common/FloatError.h"
#include "reference/RewritingEvaluator.h"

namespace veltrane {

struct TOutcome {
  uint64_t ValueBits = 0;
  std::string Message;
  bool Faulted = false;
  TFault Fault = TFault::Overflow;
  std::string FaultText;

  bool operator==(const TOutcome&) const = default;
};

// Value and Message start from values of their own, so that "left alone" is
// part of the outcome.
inline TOutcome EvaluateWith(const TCalculForm& form, const std::string& formula,
                             bool byRewriting) {
  double value = -7.25e-3;
  TOutcome outcome;
  outcome.Message = "previous";
  try {
    if (byRewriting) {
      EvaluateFormulaByRewriting(form, formula, value, outcome.Message);
    } else {
      form.EvaluateFormula(formula, value, outcome.Message);
    }
  } catch (const EFloatError& fault) {
    outcome.Faulted = true;
    outcome.Fault = fault.Fault();
    outcome.FaultText = fault.what();
  }
  std::memcpy(&outcome.ValueBits, &value, sizeof value);
  return outcome;
}

// The formula with its bytes outside printable ASCII as \xNN.
inline std::string Printable(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 32 && byte < 127) {
      out += ch;
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

inline std::string Describe(const TOutcome& o) {
  double value;
  std::memcpy(&value, &o.ValueBits, sizeof value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return std::string("value ") + buffer + ", message [" + Printable(o.Message) + "]" +
         (o.Faulted ? ", fault " + o.FaultText : "");
}

// Returns whether the two ways agreed, adding a failure when they did not.
inline bool ExpectSameOutcome(const TCalculForm& form, const std::string& formula) {
  const TOutcome rewritten = EvaluateWith(form, formula, /*byRewriting=*/true);
  const TOutcome translated = EvaluateWith(form, formula, /*byRewriting=*/false);
  if (rewritten == translated) return true;
  ADD_FAILURE() << "formula [" << Printable(formula.substr(0, 200)) << "] of " << formula.size()
                << " bytes, r " << form.VarR << ", s " << form.VarS
                << "\n  rewriting: " << Describe(rewritten)
                << "\n  translated: " << Describe(translated);
  return false;
}

}  // namespace veltrane
