// The read-back of a formula: what it says on the traps a user falls into,
// and that the text it writes, evaluated, ends every formula as the formula
// itself does, by the rewriting and by the translated form.
#include "calcul/FormulaReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "RandomFormulas.h"
#include "SameOutcome.h"
#include "calcul/CalculForm.h"
#include "panel/PanelFile.h"

namespace veltrane {
namespace {

constexpr const char* kTiny = "0.00000000000000000001";  // 1e-20, written out

struct TReadBackCase {
  const char* Formula;
  std::string ReadBack;
  std::vector<std::string> Warnings;  // a phrase of each warning, in order
};

std::string Joined(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines)
    text += "\n  " + line;
  return text;
}

TEST(FormulaReadBackTest, SaysHowEachTrapIsRead) {
  const std::string neither = "reads neither r nor s";
  const std::string noPairs = "whose parentheses do not pair up";
  const TReadBackCase cases[] = {
      // Function words made of variable letters.
      {"s*r",
       "sqr(" + std::string(kTiny) + ")",
       {"\"s*r\" is read as the function sqr", "sqr has nothing after it", neither}},
      {"r*s+r",
       "r*sqr(" + std::string(kTiny) + ")",
       {"\"s+r\" is read as the function sqr", "sqr has nothing after it"}},
      {"s*n", "sin(" + std::string(kTiny) + ")", {"\"s*n\" is read as the function sin", "", ""}},
      {"log(r)",
       "ln(" + std::string(kTiny) + "))",
       {"\"lo\" is read as the function ln: every a, f and l", "ln takes \"g\"", noPairs}},
      {"fact(4)", "fa(c))", {"c is read as a variable that is always 0", noPairs, neither}},
      {"\xC8r", "sin(r)", {"\"\xC8\" is read as the function sin: its byte is the code"}},
      // Numbers that swallow letters, and pi that swallows anything.
      {"2r", "2", {"\"2r\" is read as the number 2", neither}},
      {"1.5x+r", "15+r", {"\"1.5x\" is read as the number 15"}},
      {"1.2.3*s", "12*s", {"\"1.2.3\" is read as the number 12: "}},
      {"2e5*r", "200000*r", {}},
      {"px*r", "pi*r", {"\"px\" is read as pi"}},
      {"1e999*r", "1e999", {"\"1e999\" is too large for a number"}},
      // Groups as the language makes them.
      {"sin(r)^2", "sin(r^2)", {"In \"sin(r)^2\", sin takes the whole power \"(r)^2\""}},
      {"-2^2+r", "-2^2+r", {}},
      {"2^3^2*s", "2^3^2*s", {}},
      {"sinr", "sin(r)", {}},
      {"-(1+2)*3*r", "-(1+2)*3*r", {}},
      // Written back, s stays a variable even before r.
      {"(s)*r", "(s)*r", {}},
      // Characters that are no operands.
      {"2*-3",
       std::string("2*") + kTiny + ")",
       {"* takes \"-\", which is no number", noPairs, neither}},
      {"r+q", std::string("r+") + kTiny, {"+ takes \"q\", which is no number"}},
      {"", kTiny, {"It holds no number", neither}},
      {"a", "))", {"\"a\" is read as the function abs", noPairs, neither}},
      // Always-zero letters; the examples' formulas read back as typed.
      {"x*r", "x*r", {"x is read as a variable that is always 0"}},
      {"3*(cos(s)+ln(tan(s/2)))+0.6*r-1.5", "3*(cos(s)+ln(tan(s/2)))+0.6*r-1.5", {}},
  };
  for (const TReadBackCase& c : cases) {
    SCOPED_TRACE(Printable(c.Formula));
    const TFormulaReadBack readBack = ReadFormulaBack(c.Formula);
    EXPECT_EQ(readBack.Text, c.ReadBack);
    EXPECT_TRUE(readBack.Exact);
    ASSERT_EQ(readBack.Warnings.size(), c.Warnings.size()) << Joined(readBack.Warnings);
    for (size_t i = 0; i < c.Warnings.size(); ++i)
      EXPECT_NE(readBack.Warnings[i].find(c.Warnings[i]), std::string::npos)
          << readBack.Warnings[i];
  }
}

TEST(FormulaReadBackTest, RefusesAFormulaTooLongToEvaluate) {
  const TFormulaReadBack readBack = ReadFormulaBack(std::string(kMaxFormulaLength + 1, 'r'));
  EXPECT_EQ(readBack.Text, "");
  EXPECT_FALSE(readBack.Exact);
  ASSERT_EQ(readBack.Warnings.size(), 1u);
  EXPECT_NE(readBack.Warnings[0].find("is refused"), std::string::npos);
}

// Where the explicit form would move a power before another one, the
// read-back keeps the formula's own grouping, so that a long power spends
// the evaluation's budget in the same order.
TEST(FormulaReadBackTest, KeepsThePowersInTheirOrder) {
  EXPECT_EQ(ReadFormulaBack("2^3*sinr^2").Text, "2^3*sinr^2");
  EXPECT_EQ(ReadFormulaBack("sinr^2*2^3").Text, "sin(r^2)*2^3");
}

bool HasWarning(const TFormulaReadBack& ReadBack, const std::string& Phrase) {
  return std::any_of(
      ReadBack.Warnings.begin(), ReadBack.Warnings.end(),
      [&](const std::string& Warning) { return Warning.find(Phrase) != std::string::npos; });
}

// Every formula of the example panels.
std::vector<std::string> ExampleFormulas() {
  std::vector<std::string> formulas;
  for (const auto& entry : std::filesystem::directory_iterator(VELTRANE_EXAMPLES_DIR)) {
    if (entry.path().extension() != kPanelFileExtension) continue;
    const TPanelFile file = ReadPanelFile(entry.path().string());
    for (const std::string* formula :
         {&file.Panel.EditRovX, &file.Panel.EditRovY, &file.Panel.EditRovZ})
      formulas.push_back(*formula);
  }
  return formulas;
}

// The formula and its read-back end alike at random points, by both ways of
// evaluating; false (with a failure added) when they do not.
bool ExpectSameOutcomeReadBack(const std::string& Formula, const std::string& ReadBack,
                               std::mt19937_64& Random) {
  TCalculForm form;
  for (int point = 0; point < 6; ++point) {
    form.VarR = RandomValue(Random);
    form.VarS = RandomValue(Random);
    const TOutcome expected = EvaluateWith(form, Formula, /*ByRewriting=*/true);
    for (const bool byRewriting : {true, false}) {
      const TOutcome got = EvaluateWith(form, ReadBack, byRewriting);
      if (got == expected) continue;
      ADD_FAILURE() << "formula [" << Printable(Formula) << "] read back as [" << ReadBack
                    << "], r " << form.VarR << ", s " << form.VarS
                    << (byRewriting ? " by rewriting" : " translated")
                    << "\n  formula: " << Describe(expected) << "\n  read-back: " << Describe(got);
      return false;
    }
  }
  return true;
}

TEST(FormulaReadBackTest, ReadBackEndsAsTheFormulaDoes) {
  std::mt19937_64 random(2026);
  std::vector<std::string> formulas = ExampleFormulas();
  ASSERT_GE(formulas.size(), 36u);
  for (const char* trap : {"s*r",
                           "s*r+1",
                           "2r",
                           "sin(r)^2",
                           "log(r)",
                           "fact(4)",
                           "2*-3",
                           "sin cos r",
                           "1/0+ln(0)",
                           "(1/0)+ln(0)",
                           "0^(-1)*(1/0)",
                           "2^3*sinr^2",
                           "r^2000000*s^2000000",
                           "(s)*r",
                           "r*s+r",
                           "1e999*r",
                           "exp(1000*r)",
                           "r/(s-s)",
                           "-sin(r)",
                           "abs(s)^2",
                           "()5",
                           "(()5)"})
    formulas.emplace_back(trap);
  for (const std::string& formula : formulas) {
    const TFormulaReadBack readBack = ReadFormulaBack(formula);
    EXPECT_TRUE(readBack.Exact) << Printable(formula) << " read back as " << readBack.Text;
    if (!ExpectSameOutcomeReadBack(formula, readBack.Text, random)) break;
  }
  // Random texts: every exact read-back ends as its formula does. One that
  // is not exact is of a formula that computes a value and drops it, or
  // whose parentheses stop pairing up between pieces whose steps alternate:
  // no written formula makes those steps in that order.
  int inexact = 0;
  constexpr int kFormulas = 3000;
  for (int i = 0; i < kFormulas; ++i) {
    const std::string formula = RandomFormula(random);
    const TFormulaReadBack readBack = ReadFormulaBack(formula);
    if (!readBack.Exact) {
      ++inexact;
      const bool pieces = readBack.Text.front() == '(' && HasWarning(readBack, "do not pair up");
      EXPECT_TRUE(pieces || HasWarning(readBack, "its value is dropped"))
          << Printable(formula) << " read back as " << readBack.Text;
      continue;
    }
    if (!ExpectSameOutcomeReadBack(formula, readBack.Text, random)) break;
  }
  EXPECT_LT(inexact, kFormulas / 5);
}

}  // namespace
}  // namespace veltrane
