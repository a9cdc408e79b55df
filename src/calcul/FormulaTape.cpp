#include "calcul/FormulaTape.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "calcul/CalculForm.h"
#include "calcul/Codes.h"
#include "calcul/EvalState.h"
#include "calcul/Operands.h"
#include "calcul/SlotText.h"
#include "calcul/Tokenizer.h"

namespace veltrane {

namespace {

// The working text with a register number in each slot.
using TRegisterText = TSlotText<uint32_t, kEmptyRegister>;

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
      Substitute(CodeKeywords("(" + formula + ")"));
    } catch (const EFloatError& fault) {
      tape_.End = TTapeEnd::SubstitutionFault;
      tape_.Fault = fault.Fault();
      tape_.FaultText = fault.what();
      return;
    }
    while (text_.Length() > 1) {
      std::ptrdiff_t lp = 0;
      std::ptrdiff_t rp = 0;
      if (!FindInnermostGroup(lp, rp)) {
        tape_.End = TTapeEnd::Syntax;
        return;
      }
      ReduceGroup(lp, rp);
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

  uint32_t Step(TTapeOp op, uint32_t a, uint32_t b = kEmptyRegister, unsigned char code = 0) {
    const uint32_t r = Constant(0);
    tape_.Steps.push_back({op, code, a, b, r});
    return r;
  }

  // The operands become placeholders, in the order and with the deletions
  // of SubstituteOperands.
  void Substitute(std::string coded) {
    text_.Reset(std::move(coded));
    for (std::ptrdiff_t k = 1; k < text_.Length(); ++k) {
      const int c = text_.At(k);
      if (!IsOperandChar(c)) continue;
      if (const std::optional<TVariableField> field = VariableField(c)) {
        text_.Collapse(k, k, Variable(c, *field));
      } else if (c == 'P') {
        text_.Collapse(k, k + 1, Constant(kPi));
      } else if (c == 'E') {
        text_.Collapse(k, k, Constant(kEuler));
      } else {
        std::ptrdiff_t last = k;
        while (IsOperandChar(text_.At(last + 1)))
          ++last;
        const std::string_view run(text_.WorkText.data() + (k - 1), last - k + 1);
        text_.Collapse(k, last, Constant(RunValue(run)));
      }
    }
  }

  bool FindInnermostGroup(std::ptrdiff_t& lp, std::ptrdiff_t& rp) const {
    const std::string& text = text_.WorkText;
    const void* close = std::memchr(text.data(), ')', text.size());
    if (close == nullptr) return false;
    const std::ptrdiff_t closeIndex = static_cast<const char*>(close) - text.data();
    const void* open = memrchr(text.data(), '(', static_cast<size_t>(closeIndex));
    if (open == nullptr) return false;
    lp = static_cast<const char*>(open) - text.data() + 1;
    rp = closeIndex + 1;
    return true;
  }

  // The phases of ReduceGroup, recording each computation instead of doing
  // it; the tested conditions are left to the replay.
  void ReduceGroup(std::ptrdiff_t lp, std::ptrdiff_t rp) {
    if (rp > lp + 1) {
      for (std::ptrdiff_t k = lp + 1; k < rp;) {
        if (text_.At(k) != '^') {
          ++k;
          continue;
        }
        Binary(k, rp, TTapeOp::Power);
      }
      for (std::ptrdiff_t k = lp + 1; k < rp;) {
        const int c = text_.At(k);
        if (!IsFunctionCode(c)) {
          ++k;
          continue;
        }
        text_.Collapse(k, k + 1,
                       Step(TTapeOp::Function, text_.Slot(k + 1), kEmptyRegister,
                            static_cast<unsigned char>(c)));
        rp -= 1;
      }
      for (std::ptrdiff_t k = lp + 1; k < rp;) {
        const int c = text_.At(k);
        if (c == '*' || c == '/') {
          Binary(k, rp, c == '*' ? TTapeOp::Multiply : TTapeOp::Divide);
        } else {
          ++k;
        }
      }
      if (text_.At(lp + 1) == kCodeUnaryMinus) {
        text_.Collapse(lp + 1, lp + 2, Step(TTapeOp::Negate, text_.Slot(lp + 2)));
        rp -= 1;
      }
      for (std::ptrdiff_t k = lp + 1; k < rp;) {
        const int c = text_.At(k);
        if (c == '+' || c == '-') {
          Binary(k, rp, c == '+' ? TTapeOp::Add : TTapeOp::Subtract);
        } else {
          ++k;
        }
      }
    }
    text_.Collapse(lp, lp + 2, text_.Slot(lp + 1));
  }

  void Binary(std::ptrdiff_t k, std::ptrdiff_t& rp, TTapeOp op) {
    text_.Collapse(k - 1, k + 1, Step(op, text_.Slot(k - 1), text_.Slot(k + 1)));
    rp -= 2;
  }

  TFormulaTape tape_;
  TRegisterText text_;
};

}  // namespace

TFormulaTape TranslateFormula(const std::string& Formula) {
  return TTranslator().Run(Formula);
}

}  // namespace veltrane
