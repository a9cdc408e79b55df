// The messages a rendering keeps about its formulas: for a table of failing
// formulas, how many grid points gave a message and which came first, the
// same in both renderings, fast and plain; and the feedback in words.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "calcul/Messages.h"
#include "common/FloatError.h"
#include "engine/Plotter.h"
#include "output/FeedbackText.h"
#include "reference/PlainRenderings.h"

namespace veltrane {
namespace {

// The defaults' grid: 81 bands of 21 cells, so 82 values of r by 22 of s.
constexpr int32_t kAllPoints = 82 * 22;
// The limits -3.14 and 3.14 as the limit fields read them.
constexpr double kRMin = -3.139999999999418;
constexpr double kSMin = 3.139999999999418;

struct TExpected {
  int32_t Points = 0;
  const char* Message = "";
  double R = 0, S = 0;  // the first point, within 0.01
};

struct TFeedbackCase {
  const char* Name;
  TPanelState Panel;
  std::array<TExpected, kFormulaCount> Formulas;
};

const TFeedbackCase kFeedbackCases[] = {
    {"defaults", {}, {}},
    {"failing everywhere",
     {.EditRovX = "1/0", .EditRovZ = "s*r/5"},
     {{{kAllPoints, kMsgDivision, kRMin, kSMin}, {}, {kAllPoints, kMsgSyntax, kRMin, kSMin}}}},
    // ln(r+1) fails for the 28 values of r up to -1, sqrt(s-4) for the 6
    // values of s below 4.
    {"failing in bands and in columns",
     {.EditRovX = "ln(r+1)", .EditRovY = "sqrt(s-4)"},
     {{{28 * 22, kMsgLogarithm, kRMin, kSMin}, {82 * 6, kMsgSquareRoot, kRMin, kSMin}, {}}}},
    // From r = -0.94 on. The walk reaches that band first at a cell's third
    // corner, (r + dr, s + ds): the first point is one s step in.
    {"failing from the middle of the walk",
     {.EditRovZ = "sqrt(-r-1)"},
     {{{}, {}, {54 * 22, kMsgSquareRoot, -0.942, 3.297}}}},
    {"failing only between grid points", {.EditRovX = "1/(r-0.5)"}, {}},
    {"failing for its t",
     {.EditRovY = "sqrt(t-1)", .T = "0.5"},
     {{{}, {kAllPoints, kMsgSquareRoot, kRMin, kSMin}, {}}}},
    {"whole powers spent beside a failing formula",
     {.EditRovX = "2*sin(r)*(4+2*cos(s))*(1+s/1e9)^1000", .EditRovZ = "fa(2.5)"},
     {{{}, {}, {kAllPoints, kMsgFactorial, kRMin, kSMin}}}},
};

void ExpectFeedback(const TFormulaFeedback& Feedback, const TFeedbackCase& Case) {
  for (int formula = 0; formula < kFormulaCount; ++formula) {
    SCOPED_TRACE("xyz"[formula]);
    const TExpected& expected = Case.Formulas[formula];
    EXPECT_EQ(Feedback[formula].Points, expected.Points);
    EXPECT_EQ(Feedback[formula].Message, expected.Message);
    if (expected.Points == 0) continue;
    EXPECT_NEAR(Feedback[formula].R, expected.R, 0.01);
    EXPECT_NEAR(Feedback[formula].S, expected.S, 0.01);
  }
}

bool SameFeedback(const TFormulaFeedback& A, const TFormulaFeedback& B) {
  for (int formula = 0; formula < kFormulaCount; ++formula) {
    if (A[formula].Points != B[formula].Points || A[formula].Message != B[formula].Message ||
        A[formula].R != B[formula].R || A[formula].S != B[formula].S)
      return false;
  }
  return true;
}

// Fast and plain, whole and progressive: the same points, the same first,
// to the bit.
TEST(FormulaFeedback, EveryRenderingKeepsTheSameMessages) {
  for (const TFeedbackCase& testCase : kFeedbackCases) {
    SCOPED_TRACE(testCase.Name);
    TPlotter fast, plain;
    TNullHost host;
    TRenderStats stats;
    TFormulaFeedback fromPlain;
    fast.Plocha(testCase.Panel, host);
    ExpectFeedback(fast.Feedback(), testCase);
    reference::PlainPlocha(plain, testCase.Panel, host, stats, &fromPlain);
    EXPECT_TRUE(SameFeedback(fast.Feedback(), fromPlain));
    fast.Sroubuj(testCase.Panel, host);
    EXPECT_TRUE(SameFeedback(fast.Feedback(), fromPlain));
    reference::PlainSroubuj(plain, testCase.Panel, host, stats, &fromPlain);
    EXPECT_TRUE(SameFeedback(fast.Feedback(), fromPlain));
  }
}

// A rendering without a message clears what the last one kept; one that
// stops on a fault keeps nothing, whatever it met before the fault.
TEST(FormulaFeedback, EachRenderingStartsAfresh) {
  TPlotter plotter;
  TNullHost host;
  plotter.Plocha({.EditRovX = "1/0"}, host);
  EXPECT_EQ(plotter.Feedback()[0].Points, kAllPoints);
  plotter.Plocha({}, host);
  EXPECT_EQ(plotter.Feedback()[0].Points, 0);
  const TPanelState faulting{.EditRovX = "1/0", .EditRovZ = "10^(100*r)"};
  for (const bool progressive : {false, true}) {
    plotter.Plocha({.EditRovX = "1/0"}, host);
    EXPECT_THROW(progressive ? plotter.Sroubuj(faulting, host) : plotter.Plocha(faulting, host),
                 EFloatError);
    EXPECT_EQ(plotter.Feedback()[0].Points, 0);
    TPlotter plain;
    TRenderStats stats;
    TFormulaFeedback fromPlain;
    fromPlain[0].Points = 777;
    EXPECT_THROW(progressive ? reference::PlainSroubuj(plain, faulting, host, stats, &fromPlain)
                             : reference::PlainPlocha(plain, faulting, host, stats, &fromPlain),
                 EFloatError);
    EXPECT_EQ(fromPlain[0].Points, 0);
  }
}

TEST(FeedbackText, GivesTheCzechMessageItsMeaningAndThePlace) {
  const std::pair<TFormulaTrouble, const char*> cases[] = {
      {{}, ""},
      {{41, kMsgLogarithm, -3.139999999999418, 3.139999999999418},
       "Z\xC3\xA1porn\xC3\xBD argument logaritmu (the logarithm of a value of 1e-10 or less) at "
       "r = -3.14, s = 3.14, and at 40 other points"},
      {{2, kMsgDivision, 0.0785, -1e-7},
       "D\xC4\x9Bleni nulou (a division by a value of magnitude 1e-12 or less) at r = 0.0785, "
       "s = -1e-07, and at 1 other point"},
      {{1, kMsgSyntax, 0, 6.28},
       "Chybn\xC3\xA1 syntaxe v\xC3\xBDrazu (the parentheses no longer pair up: a blank, 2*-3, "
       "...) at r = 0, s = 6.28"},
      {{1, kMsgTangent, 1, 2},
       "Nedefinovan\xC3\xBD tangens (the tangent where the cosine is "
       "exactly 0) at r = 1, s = 2"},
  };
  for (const auto& [Trouble, Text] : cases)
    EXPECT_EQ(FeedbackText(Trouble), Text);
  // Every message of the evaluator has its meaning.
  for (const char* message : {kMsgLogarithm, kMsgTangent, kMsgSquareRoot, kMsgArcSin, kMsgArcCos,
                              kMsgFactorial, kMsgDivision, kMsgSyntax})
    EXPECT_STRNE(MessageGloss(message), "") << message;
}

}  // namespace
}  // namespace veltrane
