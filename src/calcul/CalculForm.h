// The formula evaluator object: the formula variables and EvaluateFormula.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "calcul/Arithmetic.h"

namespace veltrane {

class TFormulaCache;

// Owns an evaluator's translated formulas. They only depend on the formula
// texts, so a copy of the evaluator starts with none of its own.
class TFormulaCacheHolder {
 public:
  TFormulaCacheHolder();
  TFormulaCacheHolder(const TFormulaCacheHolder&);
  TFormulaCacheHolder& operator=(const TFormulaCacheHolder&);
  ~TFormulaCacheHolder();

  TFormulaCache& Get() const { return *cache_; }

 private:
  std::unique_ptr<TFormulaCache> cache_;
};

// The longest formula evaluated. Rewriting takes time that grows with the
// square of the length, and a rendering evaluates each formula at some 1,800
// corners: at this length the costliest formulas, chains of thousands of
// fractional powers, still render in about a third of a second. A longer
// formula is refused before anything is evaluated: EvaluateFormula raises
// EFloatError (TFault::Refused) and leaves Value and Message untouched.
inline constexpr size_t kMaxFormulaLength = 4096;

// That refusal, for every way of evaluating: raises it when Formula is longer.
void RefuseOverlongFormula(const std::string& Formula);

class TCalculForm {
 public:
  // The formula variables, all 0 at creation. The renderings assign VarR and
  // VarS (the surface parameters r and s) and VarT (the panel's t).
  double VarX = 0;
  double VarY = 0;
  double VarZ = 0;
  double VarT = 0;
  double VarJ = 0;
  double VarR = 0;
  double VarS = 0;
  double VarC = 0;
  int32_t VarN = 0;

  // Evaluates Formula (bytes in Windows-1250, any letter case) with the
  // current variables. On success Value holds the result and Message is
  // empty; on one of the seven tested conditions Value is 1e20 and Message
  // holds its Czech text (Windows-1250). A fault the evaluator does not test
  // for is raised as EFloatError and leaves Value untouched, and so is the
  // refusal of a formula longer than kMaxFormulaLength.
  // The formula is translated once into the operations its rewriting
  // performs and those are replayed; every outcome is bit for bit that of
  // the rewriting that defines it (EvaluateFormulaByRewriting, in the
  // reference library). The translations are kept in the object, so one
  // object evaluates on one thread at a time.
  void EvaluateFormula(const std::string& Formula, double& Value, std::string& Message) const;

  // The variable letters that evaluating Formula reads, upper case, each
  // once, in the order the operand substitution first meets them: a letter
  // of a function word (the C of COS) or of a number's run (the R of 2R) is
  // not one. A number that overflows ends the substitution,
  // so letters after it are not read. From the formula's translation, kept as
  // EvaluateFormula keeps it; a formula longer than kMaxFormulaLength is
  // refused as EvaluateFormula refuses it.
  std::string VariablesRead(const std::string& Formula) const;

  // A rendering evaluates thousands of corners, each within its own budget of
  // steps for whole powers; from here on, all evaluations together may also
  // take only PowerSteps steps, after which their whole powers are taken in
  // one go. The next StartRendering gives a fresh budget; EndRendering goes
  // back to plain evaluations, each with only its own budget (as at creation).
  void StartRendering(int64_t PowerSteps);
  void EndRendering();
  bool InRendering() const { return in_rendering_; }
  int64_t RenderingPowerStepsLeft() const { return rendering_steps_left_; }

  // The budget that one evaluation starts with, by either way of evaluating;
  // it draws on the rendering's steps while a rendering runs.
  TPowerBudget EvaluationPowerBudget() const {
    TPowerBudget budget;
    if (in_rendering_) budget.RenderingStepsLeft = &rendering_steps_left_;
    return budget;
  }

 private:
  TFormulaCacheHolder formulas_;
  bool in_rendering_ = false;
  // Spent by evaluations, which are const: the budget is bookkeeping of the
  // rendering, not a variable of the formulas.
  mutable int64_t rendering_steps_left_ = 0;
};

// The error value of an evaluation.
inline constexpr double kErrorValue = 1e20;

}  // namespace veltrane
