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
inline TOutcome EvaluateWith(const TCalculForm& Form, const std::string& Formula,
                             bool ByRewriting) {
  double value = -7.25e-3;
  TOutcome outcome;
  outcome.Message = "previous";
  try {
    if (ByRewriting) {
      EvaluateFormulaByRewriting(Form, Formula, value, outcome.Message);
    } else {
      Form.EvaluateFormula(Formula, value, outcome.Message);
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
inline std::string Printable(const std::string& Text) {
  std::string out;
  for (const char ch : Text) {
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

inline std::string Describe(const TOutcome& O) {
  double value;
  std::memcpy(&value, &O.ValueBits, sizeof value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return std::string("value ") + buffer + ", message [" + Printable(O.Message) + "]" +
         (O.Faulted ? ", fault " + O.FaultText : "");
}

// Returns whether the two ways agreed, adding a failure when they did not.
inline bool ExpectSameOutcome(const TCalculForm& Form, const std::string& Formula) {
  const TOutcome rewritten = EvaluateWith(Form, Formula, /*byRewriting=*/true);
  const TOutcome translated = EvaluateWith(Form, Formula, /*byRewriting=*/false);
  if (rewritten == translated) return true;
  ADD_FAILURE() << "formula [" << Printable(Formula.substr(0, 200)) << "] of " << Formula.size()
                << " bytes, r " << Form.VarR << ", s " << Form.VarS
                << "\n  rewriting: " << Describe(rewritten)
                << "\n  translated: " << Describe(translated);
  return false;
}

}  // namespace veltrane
