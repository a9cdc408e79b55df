// Which variable letters a formula reads: the evaluator's own reading of the
// text, held to the rewriting evaluator. A letter that the query leaves out
// never changes an outcome of the rewriting, whatever its value; on a table
// of formulas that hide letters in function words, numbers and runs, every
// letter it names does.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "RandomFormulas.h"
#include "SameOutcome.h"
#include "calcul/CalculForm.h"
#include "common/FloatError.h"

using namespace veltrane;

namespace {

constexpr char kVariableLetters[] = "RSTJCNXYZ";

void SetVariable(TCalculForm& Form, char Letter, double Value) {
  switch (Letter) {
    case 'R':
      Form.VarR = Value;
      break;
    case 'S':
      Form.VarS = Value;
      break;
    case 'T':
      Form.VarT = Value;
      break;
    case 'J':
      Form.VarJ = Value;
      break;
    case 'C':
      Form.VarC = Value;
      break;
    case 'X':
      Form.VarX = Value;
      break;
    case 'Y':
      Form.VarY = Value;
      break;
    case 'Z':
      Form.VarZ = Value;
      break;
    default:
      Form.VarN = static_cast<int32_t>(Value);
      break;  // 'N'
  }
}

// A value the letter can hold: N holds a 32-bit integer.
double RandomValueOf(char Letter, std::mt19937_64& Random) {
  if (Letter == 'N') return static_cast<double>(static_cast<int32_t>(Random()));
  return RandomValue(Random);
}

TOutcome RewritingWith(TCalculForm Form, const std::string& Formula, char Letter, double Value) {
  SetVariable(Form, Letter, Value);
  return EvaluateWith(Form, Formula, /*ByRewriting=*/true);
}

struct TReadCase {
  const char* Formula;
  const char* Letters;
  // Whether each letter read shows in the outcome; not where the rewriting
  // faults or stops before the letter's value counts.
  bool Shown = true;
};

const TReadCase kReadCases[] = {
    {"cos(r)", "R"},
    {"c*cos(s)", "CS"},     // the C and S of COS are the function's
    {"arctan(j)+n", "JN"},  // R, C, T and N inside ARCTAN are not letters
    {"2e5r+t", "T"},        // E and R continue the number's run
    {"1.5x*y", "Y"},        // so does X after 1.5
    {"pi*z", "Z"},          // the I of PI goes unread
    {"t*t-t/t", "T"},       // each letter once
    {"r+s+x+y+z+n+c+j+t", "RSXYZNCJT"},
    {"s*r+t", "T", false},        // S*R reads as the function word SQR
    {"exp(1000)*c", "C", false},  // read, though the value faults
    {"sqrt(-1)+s", "S", false},   // read, though a condition stops the rewriting
    {"((r)", "R", false},         // read, though the parentheses do not pair
    {"1e999*r", ""},              // the number overflows before R is met
    {"17", ""},
};

}  // namespace

TEST(VariablesReadTest, NamesTheLettersTheRewritingReads) {
  for (const TReadCase& c : kReadCases) {
    SCOPED_TRACE(c.Formula);
    TCalculForm form;
    EXPECT_EQ(form.VariablesRead(c.Formula), c.Letters);
    for (const char* letter = kVariableLetters; *letter != '\0'; ++letter) {
      const TOutcome first = RewritingWith(form, c.Formula, *letter, 0.75);
      bool changes = false;
      for (const double value : {0.0, 2.0, -3.0, 1e6})
        changes = changes || !(RewritingWith(form, c.Formula, *letter, value) == first);
      const bool read = std::string(c.Letters).find(*letter) != std::string::npos;
      EXPECT_EQ(changes, read && c.Shown) << "letter " << *letter;
    }
  }
}

TEST(VariablesReadTest, ALetterLeftOutNeverChangesTheRewriting) {
  std::mt19937_64 random(20261218);
  int disagreements = 0;
  for (int i = 0; i < 3000 && disagreements < 10; ++i) {
    const std::string formula = RandomFormula(random);
    TCalculForm form;
    for (const char* letter = kVariableLetters; *letter != '\0'; ++letter)
      SetVariable(form, *letter, RandomValueOf(*letter, random));
    std::string read;
    try {
      read = form.VariablesRead(formula);
    } catch (const EFloatError&) {
      continue;  // refused as too long, as the evaluation refuses it
    }
    for (const char* letter = kVariableLetters; *letter != '\0'; ++letter) {
      if (read.find(*letter) != std::string::npos) continue;
      const double other = RandomValueOf(*letter, random);
      if (RewritingWith(form, formula, *letter, other) ==
          EvaluateWith(form, formula, /*ByRewriting=*/true))
        continue;
      ++disagreements;
      ADD_FAILURE() << "the rewriting of " << Printable(formula) << " reads " << *letter
                    << ", which the query leaves out (" << read << ")";
    }
  }
}
