// A rendering gives its evaluator one budget of steps for the whole powers of
// all its evaluations. Both ways of evaluating must spend it alike, step for
// step, so that a rendering gives the same corners whichever way it evaluates;
// outside a rendering every evaluation has only its own budget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "SameOutcome.h"
#include "calcul/Arithmetic.h"
#include "calcul/CalculForm.h"
#include "support/Repeat.h"

namespace veltrane {
namespace {

// The power of a whole exponent past its steps: the wide exponential.
double InOneGo(double Base, int64_t N) {
  return static_cast<double>(
      std::exp(static_cast<long double>(N) * std::log(static_cast<long double>(Base))));
}

double ValueOf(const TOutcome& Outcome) {
  double value;
  std::memcpy(&value, &Outcome.ValueBits, sizeof value);
  return value;
}

using testing::Repeat;

// At r = 0.5 the base is 1.0000000005, whose 2000 rounded steps differ from
// the power taken in one go.
constexpr const char* kPower2000 = "(1+r/1e9)^2000";
const double kBase = 1 + 0.5 / 1e9;

TEST(RenderingBudgetTest, PowersGoInOneGoOnceTheRenderingsStepsAreSpent) {
  ASSERT_NE(Power(kBase, 2000), InOneGo(kBase, 2000));
  const struct {
    const char* Formula;
    double Expected;
    int64_t StepsLeft;
  } sequence[] = {
      {kPower2000, Power(kBase, 2000), 3000},
      {kPower2000, Power(kBase, 2000), 1000},
      // 1000 steps are taken and found too few: the power goes in one go.
      {kPower2000, InOneGo(kBase, 2000), 0},
      // Once spent, a long power goes in one go at once; a short one, which
      // in one go would cost more than its steps, keeps them.
      {"(1+r/1e9)^33", InOneGo(kBase, 33), 0},
      {"(1+r/1e9)^32", Power(kBase, 32), -32},
      {"(-1)^3", -1, -33},
  };
  for (const bool byRewriting : {false, true}) {
    SCOPED_TRACE(byRewriting ? "rewriting" : "translated");
    TCalculForm form;
    form.VarR = 0.5;
    form.StartRendering(5000);
    EXPECT_TRUE(form.InRendering());
    for (const auto& step : sequence) {
      SCOPED_TRACE(step.Formula);
      const TOutcome outcome = EvaluateWith(form, step.Formula, byRewriting);
      EXPECT_EQ(outcome.Message, "");
      EXPECT_EQ(ValueOf(outcome), step.Expected);
      EXPECT_EQ(form.RenderingPowerStepsLeft(), step.StepsLeft);
    }
    // The next rendering starts afresh.
    form.StartRendering(5000);
    EXPECT_EQ(ValueOf(EvaluateWith(form, kPower2000, byRewriting)), Power(kBase, 2000));
    EXPECT_EQ(form.RenderingPowerStepsLeft(), 3000);
  }
}

// Outside a rendering, and after one ends, each evaluation has its own budget
// and nothing else: the outcome is that of a form that never rendered, also
// where the evaluation's own budget runs out.
TEST(RenderingBudgetTest, PlainEvaluationsKeepTheirOwnBudgetOnly) {
  const std::vector<std::string> formulas = {kPower2000, Repeat("(1+r/1e9)^1048576+", 5) + "r",
                                             "0.9999999999^2000000000", "1.0000001^(-2000000000)",
                                             Repeat("(1+r/1e9)^70000*", 100) + "1"};
  TCalculForm fresh;
  fresh.VarR = 0.5;
  for (const bool byRewriting : {false, true}) {
    SCOPED_TRACE(byRewriting ? "rewriting" : "translated");
    TCalculForm ended;
    ended.VarR = 0.5;
    ended.StartRendering(10);
    EXPECT_NE(EvaluateWith(ended, kPower2000, byRewriting),
              EvaluateWith(fresh, kPower2000, byRewriting));
    ended.EndRendering();
    EXPECT_FALSE(ended.InRendering());
    for (const std::string& formula : formulas) {
      SCOPED_TRACE(formula.substr(0, 40));
      for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(EvaluateWith(ended, formula, byRewriting),
                  EvaluateWith(fresh, formula, byRewriting));
      }
    }
  }
}

// Formulas of whole powers, short and long, settling and not, with tested
// conditions and faults among them.
std::string RandomPowerFormula(std::mt19937_64& Random) {
  static const char* const kBases[] = {"(1+r/1e9)", "(s/3)", "0.999", "(-1.0000001)", "r", "(r*s)",
                                       "(1-s/1e7)", "(-1)",  "0",     "1e300"};
  static const char* const kExponents[] = {"2",     "3",       "50",        "2000",
                                           "70000", "1048576", "1048577",   "(-3000)",
                                           "(-2)",  "0.5",     "2000000001"};
  static const char* const kJoins[] = {"+", "-", "*", "/"};
  std::string formula;
  const int terms = 1 + static_cast<int>(Random() % 5);
  for (int i = 0; i < terms; ++i) {
    if (i > 0) formula += kJoins[Random() % 4];
    if (Random() % 12 == 0) formula += "ln(r-100)+";
    formula += kBases[Random() % std::size(kBases)];
    formula += "^";
    formula += kExponents[Random() % std::size(kExponents)];
  }
  return formula;
}

// Two forms in one rendering each, one evaluating by rewriting and one by its
// translated formulas: the same outcomes and the same steps left after every
// evaluation, across the point where the budget runs out.
TEST(RenderingBudgetTest, BothWaysSpendTheRenderingsBudgetAlike) {
  std::mt19937_64 random(1806);
  for (int rendering = 0; rendering < 6; ++rendering) {
    TCalculForm rewriting;
    TCalculForm translated;
    const int64_t budget = static_cast<int64_t>(random() % 3000000);
    rewriting.StartRendering(budget);
    translated.StartRendering(budget);
    int disagreements = 0;
    std::string formula;
    for (int i = 0; i < 60 && disagreements < 5; ++i) {
      // Now and then the same formula again, at the same point or with only
      // one variable new: the powers spend their steps every time.
      if (i == 0 || random() % 2 != 0) formula = RandomPowerFormula(random);
      if (i == 0 || random() % 3 != 0) {
        rewriting.VarR = translated.VarR = std::uniform_real_distribution<double>(-4, 4)(random);
      }
      if (i == 0 || random() % 3 != 0) {
        rewriting.VarS = translated.VarS = std::uniform_real_distribution<double>(-4, 4)(random);
      }
      const TOutcome byRewriting = EvaluateWith(rewriting, formula, true);
      const TOutcome byTranslation = EvaluateWith(translated, formula, false);
      if (byRewriting == byTranslation &&
          rewriting.RenderingPowerStepsLeft() == translated.RenderingPowerStepsLeft()) {
        continue;
      }
      ++disagreements;
      ADD_FAILURE() << "formula " << formula << " at r " << rewriting.VarR << ", s "
                    << rewriting.VarS << "\n  rewriting: " << Describe(byRewriting) << ", "
                    << rewriting.RenderingPowerStepsLeft()
                    << " steps left\n  translated: " << Describe(byTranslation) << ", "
                    << translated.RenderingPowerStepsLeft() << " steps left";
    }
    EXPECT_LE(translated.RenderingPowerStepsLeft(), budget);
  }
}

}  // namespace
}  // namespace veltrane
