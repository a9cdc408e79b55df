/*
 * Checks the step that turns a coded formula into the text the reductions work on:
 * SubstituteOperands replaces each number, variable or constant with one "h" and stores its value
 * in the slot at the same position. The fixture sets the variables, and Expect compares the new
 * text, the values in order and the emptiness of the other slots. Inputs are in upper case, with
 * function codes written as {200} and expanded by Coded.
 */
#include "calcul/Operands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CodedText.h"
#include "calcul/CalculForm.h"
#include "calcul/EvalState.h"
#include "common/FloatError.h"

namespace veltrane {
namespace {

using test::Coded;

class OperandsTest : public ::testing::Test {
 protected:
  // The values are distinct, so a mixed-up variable shows, and exact in binary, so they can be
  // compared without tolerance.
  OperandsTest() {
    form_.VarX = 1.25;
    form_.VarY = 2.5;
    form_.VarZ = 3.75;
    form_.VarT = 5;
    form_.VarJ = 6;
    form_.VarR = 0.5;
    form_.VarS = 0.25;
    form_.VarC = 7;
    form_.VarN = -9;
  }

  // Substitutes and checks the invariant: placeholders hold the expected
  // values in order, every other slot the empty value.
  void Expect(const char* CodedText, const std::string& Text, const std::vector<double>& Values) {
    SCOPED_TRACE(CodedText);
    TEvalState state;
    SubstituteOperands(state, form_, Coded(CodedText));
    EXPECT_EQ(state.WorkText, Text);
    std::vector<double> placed;
    // Goes two positions past the end, because slots there must be empty too.
    for (std::ptrdiff_t p = 1; p <= state.Length() + 2; ++p) {
      if (state.At(p) == 'h') {
        placed.push_back(state.Slot(p));
      } else {
        EXPECT_EQ(state.Slot(p), kEmptySlot) << "position " << p;
      }
    }
    EXPECT_EQ(placed, Values);
  }

  TCalculForm form_;
};

TEST_F(OperandsTest, ReplacesEachOperandByOnePlaceholder) {
  Expect("(2*{200}(R)*(4+2*{201}(S)))", Coded("(h*{200}(h)*(h+h*{201}(h)))"), {2, 0.5, 4, 2, 0.25});
  Expect("(12.5+X)", "(h+h)", {12.5, 1.25});
  Expect("(X+Y+Z+T+J+R+S+C+N)", "(h+h+h+h+h+h+h+h+h)", {1.25, 2.5, 3.75, 5, 6, 0.5, 0.25, 7, -9});
  Expect("(PI/2)", "(h/h)", {3.141592653589793, 2});
  Expect("(E)", "(h)", {std::exp(1.0)});
  Expect("(.5*5.*.)", "(h*h*h)", {0.5, 5, 0});
  Expect("(R2)", "(hh)", {0.5, 2});
  Expect("(2 * R)", "(h * h)", {2, 0.5});
  // P takes the character after it unseen, here the closing parenthesis, so the text ends
  // unbalanced.
  Expect("(P)", "(h", {3.141592653589793});
  Expect("(B+G)", "(B+G)", {});
}

TEST_F(OperandsTest, ARunTakesEveryOperandCharacterAndReadsItsDigits) {
  Expect("(2E5)", "(h)", {200000});
  // "2E" is no valid number without exponent digits, so it is worth 2 and the minus stays an
  // operator.
  Expect("(2E-5)", "(h-h)", {2, 5});
  Expect("(2R)", "(h)", {2});
  Expect("(1.5X)", "(h)", {15});
  Expect("(1.2.3)", "(h)", {12});
  Expect("(2E5R)", "(h)", {2});
  Expect("(0.1E1PI)", "(hI)", {1});  // "I" ends the run; "0.1E1P" is worth 01
}

TEST_F(OperandsTest, TheLastCharacterIsNeverExamined) {
  // The other texts end in a parenthesis, which holds no operand; here the final X stays a letter
  // with an empty slot.
  Expect("(R+X", "(h+X", {0.5});
}

TEST_F(OperandsTest, TextsLongerThan256PositionsKeepEveryOperand) {
  // The coded text has 493 characters and the result 303, so both pass position 256.
  std::string coded = "(";
  std::string text = "(";
  std::vector<double> values;
  for (int i = 0; i < 150; ++i) {
    coded += std::to_string(i) + "+";
    text += "h+";
    values.push_back(i);
  }
  coded += "R)";
  text += "h)";
  values.push_back(0.5);
  Expect(coded.c_str(), text, values);
}

TEST_F(OperandsTest, ANumberTooLargeForADoubleOverflows) {
  TEvalState state;
  EXPECT_THROW(SubstituteOperands(state, form_, "(1E309)"), EFloatError);
  EXPECT_THROW(SubstituteOperands(state, form_, "(" + std::string(400, '9') + "X)"), EFloatError);
}

}  // namespace
}  // namespace veltrane
