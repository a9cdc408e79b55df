// The translated form of a formula against the text rewriting it is
// translated from, on the texts that exercise the rewriting's corners and on
// many random texts at random variable values.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "RandomFormulas.h"
#include "SameOutcome.h"
#include "calcul/CalculForm.h"
#include "support/Repeat.h"

namespace veltrane {
namespace {

using testing::Repeat;

// The shapes of the evaluator's other tests: precedence, letter surprises,
// tested conditions, faults, unbalanced and long texts, long powers.
TEST(TranslatedFormulaTest, AgreesWithTheRewritingOnTheEvaluatorsCases) {
  const std::vector<std::string> formulas = {"(2+3)*4",
                                             "2^3^2",
                                             "2*3^2",
                                             "8/2/2",
                                             "3-2-1",
                                             "10/4*2",
                                             "-2^2",
                                             "(-2)^2",
                                             "2*(-3)",
                                             "-1+2",
                                             "-(1+2)*3",
                                             "-sin(r)",
                                             "sin(r)^2",
                                             "sinr",
                                             "sin(cos(r))",
                                             "((((r))))",
                                             "2^(1+1)^3",
                                             "(-2)^(-2)",
                                             "(-8)^(1/3)",
                                             "0^0",
                                             "2^0.5",
                                             "r+s",
                                             "s+r",
                                             "",
                                             "pi",
                                             "PI",
                                             "e",
                                             "arctan(1)*4",
                                             "x",
                                             "n",
                                             "2r",
                                             "1.5x",
                                             "2e5",
                                             "2E-5",
                                             "1.2.3",
                                             "R2",
                                             "P",
                                             "(2 * R)",
                                             "fa(4)",
                                             "fa(12)",
                                             "tan(0)",
                                             "tan(r)",
                                             "tan(pi/2)",
                                             "exp(1)",
                                             "ln(e)",
                                             "sqr(3)",
                                             "sqrt(16)",
                                             "abs(-2)",
                                             "abs(r-2)",
                                             "arcsin(0.5)",
                                             "arcsin(1)",
                                             "arcsin(-1)",
                                             "arccos(0.5)",
                                             "arccos(-1)",
                                             "arccos(1)",
                                             "ln(0.00000000011)",
                                             "ln(0.0000000001)",
                                             "1/0.000000000002",
                                             "log(r)",
                                             "2*sin(r)*(4+2*cos(s))",
                                             "r/2*cos(r)*(4+2*cos(s))",
                                             "2*sin(s)",
                                             "\xC8r",
                                             "\xD3(4)",
                                             "fa(0)",
                                             "fa(2.5)",
                                             "fa(0-3)",
                                             "fa(13)",
                                             "fact(4)",
                                             "1/0",
                                             "1/0.0000000000001",
                                             "1/0+ln(0)",
                                             "ln(0.00000000009)",
                                             "sqrt(-1)",
                                             "sqrt(-0.5)",
                                             "arcsin(1.5)",
                                             "arccos(2)",
                                             "arccos(1.0000001)",
                                             "(1/0)+(ln(0))",
                                             "ln(0)",
                                             "sqrt(0-1)",
                                             "2*-3",
                                             "sin cos r",
                                             "2 * r",
                                             "(r",
                                             "r)",
                                             ")(",
                                             "a",
                                             "p",
                                             "2+()",
                                             "(SLSN)",
                                             "(SLSNL)",
                                             "1/0)(",
                                             "0^(-1)",
                                             "exp(1000)",
                                             "2^2000000000",
                                             "1e300*1e300",
                                             "1e300/0.0000000001",
                                             "1e308+1e308",
                                             "sqr(1e200)",
                                             "2^(1e10)",
                                             "fa(1e10)",
                                             "1e400+r",
                                             "(fa(12))^(fa(12))",
                                             "fa(12)^fa(12)",
                                             "x+y+z+t+j+r+s+c+n"};
  TCalculForm form;
  form.VarX = 1;
  form.VarN = -3;
  for (const double r : {0.5, -3.14, 0.0, 1e300})
    for (const double s : {0.25, 3.14, -1e-320}) {
      form.VarR = r;
      form.VarS = s;
      for (const std::string& formula : formulas)
        ExpectSameOutcome(form, formula);
    }
}

// Long texts and powers of billions of steps, whose rewriting takes long: at
// one point each.
TEST(TranslatedFormulaTest, AgreesWithTheRewritingOnLongTextsAndPowers) {
  const std::string r = "r";
  const std::vector<std::string> formulas = {
      "1.000001^2000000000",
      "(-1)^2000000001",
      "(-1)^2000000000+r",
      "0.9999999999^2000000000",
      "1.0000001^(-2000000000)",
      r + Repeat("+7", 200),
      Repeat("(", 300) + r + Repeat(")", 300),
      r + Repeat("+0*sin(r)", 40),
      Repeat("(-", 1023) + r + Repeat(")", 1023),
      Repeat("(", 200) + Repeat("r ", 200) + Repeat(")", 200),
      Repeat("0.9999999999^1048577+", 6) + r,
      Repeat("sin(", 250) + r + Repeat(")", 250)};
  TCalculForm form;
  form.VarR = 0.5;
  for (const std::string& formula : formulas)
    ExpectSameOutcome(form, formula);
}
// One evaluator object for all texts, as a rendering has: its translated
// formulas are replaced as new texts come and its remembered function
// results are reused across points.
TEST(TranslatedFormulaTest, AgreesWithTheRewritingOnRandomTextsAndValues) {
  std::mt19937_64 random(20261217);
  TCalculForm form;
  int disagreements = 0;
  for (int i = 0; i < 4000 && disagreements < 10; ++i) {
    const std::string formula = RandomFormula(random);
    if (random() % 4 == 0) {  // the other variables too, now and then
      form.VarX = RandomValue(random);
      form.VarC = RandomValue(random);
      form.VarN = static_cast<int32_t>(random());
    }
    // Both variables new, then r only, s only and neither: a translated
    // formula runs again only what the changed variables reach.
    for (int point = 0; point < 4; ++point) {
      if (point <= 1) form.VarR = RandomValue(random);
      if (point == 0 || point == 2) form.VarS = RandomValue(random);
      if (!ExpectSameOutcome(form, formula)) ++disagreements;
    }
  }
}

// The translated formulas are found again by their text: texts of one length
// that differ in one byte, anywhere, are different formulas.
TEST(TranslatedFormulaTest, TextsThatDifferInOneByteAreDifferentFormulas) {
  TCalculForm form;
  for (size_t length = 1; length <= 24; ++length) {
    const std::string ones(length, '1');
    for (size_t position = 0; position < length; ++position) {
      std::string other = ones;
      other[position] = '2';
      for (const std::string& formula : {ones, other, ones, other})
        ExpectSameOutcome(form, formula);
    }
  }
}

// A rendering's pattern: three formulas in turn at every point, so that each
// point finds its tapes and function results remembered from the last; each
// evaluated twice, the second time from remembered function and power
// results (powers that overflow are never remembered and fault again).
TEST(TranslatedFormulaTest, AgreesOverAGridOfThreeFormulasInTurn) {
  const std::array<std::string, 8> formulas = {
      "2*sin(r)*(4+2*cos(s))", "r/2*cos(r)*(4+2*cos(s))", "2*sin(s)", "ln(r)+tan(s)",
      "arcsin(r/4)",           "(r+5)^1.1^0.9^1.1^0.7",   "abs(r)^s", "(r+4)^(s*100+0.5)"};
  TCalculForm form;
  double r = -3.14;
  for (int i = 0; i <= 80; ++i, r += 6.28 / 80) {
    double s = 3.14;
    for (int j = 0; j <= 20; ++j, s += 3.14 / 20) {
      form.VarR = r;
      form.VarS = s;
      for (const std::string& formula : formulas) {
        ExpectSameOutcome(form, formula);
        ExpectSameOutcome(form, formula);
      }
    }
  }
}

}  // namespace
}  // namespace veltrane
