#include "calcul/CalculForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SameOutcome.h"
#include "calcul/Codepage.h"
#include "common/FloatError.h"
#include "reference/RewritingEvaluator.h"
#include "support/Repeat.h"

namespace veltrane {
namespace {

struct TFormulaCase {
  std::string Formula;
  double R;
  double S;
  double Expected;      // compared to 4 units in the last place
  const char* Message;  // UTF-8; empty on success
};

void ExpectCases(const TFormulaCase* First, const TFormulaCase* Last) {
  for (const TFormulaCase* c = First; c != Last; ++c) {
    SCOPED_TRACE("formula [" + c->Formula + "]");
    TCalculForm form;
    form.VarR = c->R;
    form.VarS = c->S;
    double value = -123;
    std::string message = "previous";
    form.EvaluateFormula(c->Formula, value, message);
    EXPECT_DOUBLE_EQ(value, c->Expected);
    EXPECT_EQ(Cp1250ToUtf8(message), c->Message);
    ExpectSameOutcome(form, c->Formula);
  }
}

constexpr double kR = 0.5;
constexpr double kS = 0.25;

TEST(EvaluateFormulaTest, PrecedenceAndGrouping) {
  const TFormulaCase cases[] = {
      {"(2+3)*4", kR, kS, 20, ""},
      {"2^3^2", kR, kS, 64, ""},
      {"2*3^2", kR, kS, 18, ""},
      {"8/2/2", kR, kS, 2, ""},
      {"3-2-1", kR, kS, 0, ""},
      {"10/4*2", kR, kS, 5, ""},
      {"-2^2", kR, kS, -4, ""},
      {"(-2)^2", kR, kS, 4, ""},
      {"2*(-3)", kR, kS, -6, ""},
      {"-1+2", kR, kS, 1, ""},
      {"-(1+2)*3", kR, kS, -9, ""},
      {"-sin(r)", kR, kS, -std::sin(0.5), ""},
      {"sin(r)^2", kR, kS, std::sin(0.25), ""},
      {"sinr", kR, kS, std::sin(0.5), ""},
      {"sin(cos(r))", kR, kS, std::sin(std::cos(0.5)), ""},
      {"((((r))))", kR, kS, 0.5, ""},
      {"2^(1+1)^3", kR, kS, 64, ""},
      {"(-2)^(-2)", kR, kS, 0.25, ""},
      {"(-8)^(1/3)", kR, kS, 1, ""},
      {"0^0", kR, kS, 1, ""},
      {"2^0.5", kR, kS, std::sqrt(2.0), ""},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(EvaluateFormulaTest, OperandsFunctionsAndLetterSurprises) {
  const TFormulaCase cases[] = {
      {"r+s", kR, kS, 0.75, ""},
      {"s+r", kR, kS, 1e-40, ""},
      {"", kR, kS, 1e-20, ""},
      {"pi", kR, kS, 3.141592653589793, ""},
      {"PI", kR, kS, 3.141592653589793, ""},
      {"e", kR, kS, 2.718281828459045, ""},
      {"arctan(1)*4", kR, kS, 3.141592653589793, ""},
      {"x", kR, kS, 0, ""},
      {"n", kR, kS, 0, ""},
      {"2r", kR, kS, 2, ""},
      {"1.5x", kR, kS, 15, ""},
      {"2e5", kR, kS, 200000, ""},
      {"fa(4)", kR, kS, 24, ""},
      {"fa(12)", kR, kS, 479001600, ""},
      {"tan(0)", kR, kS, 0, ""},
      {"tan(r)", kR, kS, std::tan(0.5), ""},
      {"exp(1)", kR, kS, std::exp(1.0), ""},
      {"ln(e)", kR, kS, 1, ""},
      {"sqr(3)", kR, kS, 9, ""},
      {"sqrt(16)", kR, kS, 4, ""},
      {"abs(-2)", kR, kS, 2, ""},
      {"abs(r-2)", kR, kS, 1.5, ""},
      {"arcsin(0.5)", kR, kS, std::asin(0.5), ""},
      {"arcsin(1)", kR, kS, 1.5707963267948966, ""},
      {"arcsin(-1)", kR, kS, -1.5707963267948966, ""},
      {"arccos(0.5)", kR, kS, std::acos(0.5), ""},
      {"arccos(-1)", kR, kS, 3.141592653589793, ""},
      {"arccos(1)", kR, kS, 0, ""},
      {"ln(0.00000000011)", kR, kS, std::log(0.00000000011), ""},
      // The double nearest 1e-10 lies above the wide constant 1e-10 it is
      // compared with, so the logarithm is taken.
      {"ln(0.0000000001)", kR, kS, std::log(1e-10), ""},
      {"1/0.000000000002", kR, kS, 500000000000, ""},
      {"log(r)", kR, kS, 1e20, "Záporný argument logaritmu"},
      {"2*sin(r)*(4+2*cos(s))", kR, kS, 2 * std::sin(0.5) * (4 + 2 * std::cos(0.25)), ""},
      {"r/2*cos(r)*(4+2*cos(s))", kR, kS, 0.5 / 2 * std::cos(0.5) * (4 + 2 * std::cos(0.25)), ""},
      {"2*sin(s)", kR, kS, 2 * std::sin(0.25), ""},
      // Windows-1250 "Č" and "Ó" are the bytes of the sine and factorial codes.
      {"\xC8r", kR, kS, std::sin(0.5), ""},
      {"\xD3(4)", kR, kS, 24, ""},
      {"2*sin(r)*(4+2*cos(s))", -3.14, 3.14, 2 * std::sin(-3.14) * (4 + 2 * std::cos(3.14)), ""},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(EvaluateFormulaTest, TestedConditionsGiveTheErrorValueAndTheirMessage) {
  const TFormulaCase cases[] = {
      {"fa(0)", kR, kS, 1e20, "Nepřípustný argument faktoriálu"},
      {"fa(2.5)", kR, kS, 1e20, "Nepřípustný argument faktoriálu"},
      {"fa(0-3)", kR, kS, 1e20, "Nepřípustný argument faktoriálu"},
      {"fa(13)", kR, kS, 1e20, "Nepřípustný argument faktoriálu"},
      // F swallows the "A"; the factorial applies to C, which is 0.
      {"fact(4)", kR, kS, 1e20, "Nepřípustný argument faktoriálu"},
      {"1/0", kR, kS, 1e20, "Děleni nulou"},
      {"1/0.0000000000001", kR, kS, 1e20, "Děleni nulou"},
      {"1/0+ln(0)", kR, kS, 1e20, "Záporný argument logaritmu"},
      {"ln(0.00000000009)", kR, kS, 1e20, "Záporný argument logaritmu"},
      {"sqrt(-1)", kR, kS, 1e20, "Záporný argument odmocniny"},
      {"sqrt(-0.5)", kR, kS, 1e20, "Záporný argument odmocniny"},
      {"arcsin(1.5)", kR, kS, 1e20, "Nepřípustný argument arcsin"},
      {"arccos(2)", kR, kS, 1e20, "Nepřípustný argument arccos"},
      {"arccos(1.0000001)", kR, kS, 1e20, "Nepřípustný argument arccos"},
      {"(1/0)+(ln(0))", kR, kS, 1e20, "Děleni nulou"},  // the left group is reduced first
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(EvaluateFormulaTest, MessagesAreWindows1250Bytes) {
  const struct {
    const char* Formula;
    const char* Bytes;
  } cases[] = {
      {"ln(0)", "Z\xE1porn\xFD argument logaritmu"},
      {"sqrt(0-1)", "Z\xE1porn\xFD argument odmocniny"},
      {"arcsin(2)", "Nep\xF8\xEDpustn\xFD argument arcsin"},
      {"arccos(2)", "Nep\xF8\xEDpustn\xFD argument arccos"},
      {"fa(0)", "Nep\xF8\xEDpustn\xFD argument faktori\xE1lu"},
      {"1/0", "D\xECleni nulou"},
      {"(r", "Chybn\xE1 syntaxe v\xFDrazu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Formula);
    double value = 0;
    std::string message;
    TCalculForm().EvaluateFormula(c.Formula, value, message);
    EXPECT_EQ(value, 1e20);
    EXPECT_EQ(message, c.Bytes);
  }
}

// The tangent test is on a cosine of exactly 0, which no double argument
// reaches; the message can only be checked on its bytes.
TEST(EvaluateFormulaTest, TangentNearItsPoleIsLargeNotAnError) {
  double value = 0;
  std::string message;
  TCalculForm().EvaluateFormula("tan(pi/2)", value, message);
  EXPECT_EQ(message, "");
  EXPECT_GT(value, 1e15);
}

TEST(EvaluateFormulaTest, UnbalancedTextsEndWithTheSyntaxMessage) {
  const char* formulas[] = {"2*-3", "sin cos r", "2 * r", "(r", "r)", ")(", "a", "p", "2+()"};
  for (const char* formula : formulas) {
    SCOPED_TRACE(formula);
    double value = 0;
    std::string message;
    TCalculForm().EvaluateFormula(formula, value, message);
    EXPECT_EQ(value, 1e20);
    EXPECT_EQ(Cp1250ToUtf8(message), "Chybná syntaxe výrazu");
  }
}

TEST(EvaluateFormulaTest, LongTextsAreEvaluatedInFull) {
  TCalculForm form;
  form.VarR = 0.5;
  std::string sum = "0";
  for (int i = 1; i <= 200; ++i) {
    sum += '+';
    sum += std::to_string(i);
  }
  std::string nested = std::string(300, '(') + "r" + std::string(300, ')');
  std::string functions = "r";  // codes and operands far past position 256
  for (int i = 0; i < 40; ++i)
    functions += "+0*sin(r)";
  const struct {
    std::string Formula;
    double Expected;
  } cases[] = {{sum, 20100}, {nested, 0.5}, {functions, 0.5}, {sum + "*0", 19900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Formula.size());
    double value = 0;
    std::string message;
    form.EvaluateFormula(c.Formula, value, message);
    EXPECT_EQ(value, c.Expected);
    EXPECT_EQ(message, "");
  }
}

using testing::Repeat;

// Texts of thousands of characters, up to the longest formula evaluated
// (bench/calcul times those). Every shape ends with its value or its
// message: a long sum and deep nesting reduce in full, and a malformed text
// whose groups never shrink to one placeholder (blanks between the operands)
// is searched once per group until its parentheses no longer pair up.
TEST(EvaluateFormulaTest, TextsOfThousandsOfCharactersEndWithTheirValueOrMessage) {
  constexpr int kLength = static_cast<int>(kMaxFormulaLength);
  const struct {
    std::string Formula;
    double Expected;
    const char* Message;
  } cases[] = {
      {"1" + Repeat("+1", kLength / 2 - 1), kLength / 2, ""},
      {"12" + Repeat("*1", kLength / 2 - 1), 12, ""},
      {Repeat("(", kLength / 2 - 1) + "r" + Repeat(")", kLength / 2 - 1), 0.5, ""},
      {Repeat("(-", 1023) + "r" + Repeat(")", 1023), -0.5, ""},  // an odd number of signs
      {"r" + Repeat("+0*sin(r)", kLength / 9 - 1), 0.5, ""},
      {Repeat("(", kLength / 4) + Repeat("r ", kLength / 4) + Repeat(")", kLength / 4), 1e20,
       "Chybná syntaxe výrazu"},
      {Repeat("(", kLength / 3) + Repeat(" ", kLength / 3) + Repeat(")", kLength / 3), 1e20,
       "Chybná syntaxe výrazu"},
  };
  TCalculForm form;
  form.VarR = 0.5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Formula.substr(0, 20) + "... of " + std::to_string(c.Formula.size()));
    double value = 0;
    std::string message;
    form.EvaluateFormula(c.Formula, value, message);
    EXPECT_EQ(value, c.Expected);
    EXPECT_EQ(Cp1250ToUtf8(message), c.Message);
  }
}

// Whole powers of billions of steps end at once: a repeating magnitude
// settles them exactly, and past the step limit the power is taken in one go,
// within a unit in the last place of the true power. Nested functions by the
// hundred are reduced group by group.
TEST(EvaluateFormulaTest, LongPowersAndDeepNestingEndWithTheirValue) {
  const struct {
    std::string Formula;
    double Expected;
  } cases[] = {
      {"(-1)^2000000001", -1},
      {"(-1)^2000000000+r", 1.5},
      {"0.9999999999^2000000000", std::pow(0.9999999999, 2000000000.0)},
      {"1.0000001^2000000000", std::pow(1.0000001, 2000000000.0)},
      {"1.0000001^(-2000000000)", std::pow(1.0000001, -2000000000.0)},
      {Repeat("0.9999999999^1048577+", 40) + "0", 40 * std::pow(0.9999999999, 1048577.0)},
      {Repeat("1.0000001^2000000000+", 20) + "0", 20 * std::pow(1.0000001, 2000000000.0)},
      // F swallows the A of the second "fa": 12^(code of the factorial) gives
      // 12^1e-20, and what is left no longer pairs up.
      {"fa(12)^fa(12)", 1e20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Formula.substr(0, 40));
    double value = 0;
    std::string message;
    TCalculForm form;
    form.VarR = 0.5;
    form.EvaluateFormula(c.Formula, value, message);
    EXPECT_NEAR(value, c.Expected, std::fabs(c.Expected) * 1e-14);
  }

  double sine = 0.5;
  for (int i = 0; i < 250; ++i)
    sine = std::sin(sine);
  double value = 0;
  std::string message;
  TCalculForm form;
  form.VarR = 0.5;
  form.EvaluateFormula(Repeat("sin(", 250) + "r" + Repeat(")", 250), value, message);
  EXPECT_NEAR(value, sine, 1e-15);
  EXPECT_EQ(message, "");

  EXPECT_THROW(form.EvaluateFormula("(fa(12))^(fa(12))", value, message), EFloatError);
  EXPECT_THROW(form.EvaluateFormula("1.000001^2000000000", value, message), EFloatError);
}

struct TFaultCase {
  const char* Formula;
  TFault Fault;
};

// Faults leave Value as it was. Message is cleared before the reductions, so
// it is empty after a fault there, but a number too large for a double faults
// earlier and leaves the previous Message.
TEST(EvaluateFormulaTest, UntestedFaultsRaiseAndLeaveValueUntouched) {
  const TFaultCase reductionFaults[] = {
      {"0^(-1)", TFault::DivisionByZero},       {"exp(1000)", TFault::Overflow},
      {"2^2000000000", TFault::Overflow},       {"1e300*1e300", TFault::Overflow},
      {"1e300/0.0000000001", TFault::Overflow}, {"1e308+1e308", TFault::Overflow},
      {"sqr(1e200)", TFault::Overflow},         {"2^(1e10)", TFault::InvalidOperation},
      {"fa(1e10)", TFault::InvalidOperation},
  };
  for (const TFaultCase& c : reductionFaults) {
    SCOPED_TRACE(c.Formula);
    double value = 42;
    std::string message = "previous";
    try {
      TCalculForm().EvaluateFormula(c.Formula, value, message);
      ADD_FAILURE() << "no fault";
    } catch (const EFloatError& fault) {
      EXPECT_EQ(fault.Fault(), c.Fault);
    }
    EXPECT_EQ(value, 42);
    EXPECT_EQ(message, "");
  }

  double value = 42;
  std::string message = "previous";
  EXPECT_THROW(TCalculForm().EvaluateFormula("1e400+r", value, message), EFloatError);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(message, "previous");
}

// The longest formula is evaluated; one character more is refused by both
// evaluators before anything is read, leaving Value and Message as they were.
TEST(EvaluateFormulaTest, AFormulaLongerThanTheLimitIsRefused) {
  const std::string longest = "1" + Repeat("+1", kMaxFormulaLength / 2 - 1) + "0";
  ASSERT_EQ(longest.size(), kMaxFormulaLength);
  TCalculForm form;
  double value = 0;
  std::string message = "previous";
  form.EvaluateFormula(longest, value, message);
  EXPECT_EQ(value, kMaxFormulaLength / 2 - 1 + 10);
  for (const bool rewriting : {false, true}) {
    SCOPED_TRACE(rewriting ? "by rewriting" : "translated");
    value = 42;
    message = "previous";
    try {
      if (rewriting) {
        EvaluateFormulaByRewriting(form, longest + "0", value, message);
      } else {
        form.EvaluateFormula(longest + "0", value, message);
      }
      ADD_FAILURE() << "not refused";
    } catch (const EFloatError& fault) {
      EXPECT_EQ(fault.Fault(), TFault::Refused);
      EXPECT_EQ(std::string(fault.what()),
                "A formula of 4097 characters is refused: a formula may hold at most 4096 "
                "characters.");
    }
    EXPECT_EQ(value, 42);
    EXPECT_EQ(message, "previous");
  }
}

TEST(EvaluateFormulaTest, ReadsEveryVariableAndLeavesThemUnchanged) {
  TCalculForm form;
  form.VarX = 1;
  form.VarY = 2;
  form.VarZ = 4;
  form.VarT = 8;
  form.VarJ = 16;
  form.VarR = 32;
  form.VarS = 64;
  form.VarC = 128;
  form.VarN = 256;
  double value = 0;
  std::string message;
  form.EvaluateFormula("x+y+z+t+j+r+s+c+n", value, message);
  EXPECT_EQ(value, 511);
  EXPECT_EQ(form.VarS, 64);
  EXPECT_EQ(form.VarN, 256);
}

}  // namespace
}  // namespace veltrane
