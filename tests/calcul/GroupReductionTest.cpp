#include "calcul/GroupReduction.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "CodedText.h"
#include "calcul/EvalState.h"

namespace veltrane {
namespace {

using test::Coded;

// A substituted text: "h" placeholders take the given values in order.
TEvalState MakeState(const std::string& Text, const std::vector<double>& Values) {
  TEvalState state;
  state.Reset(Text);
  auto value = Values.begin();
  for (std::ptrdiff_t p = 1; p <= state.Length(); ++p) {
    if (state.At(p) == 'h') state.Slots[p - 1] = *value++;
  }
  return state;
}

struct TReduceCase {
  std::string Text;
  std::vector<double> Values;
  std::ptrdiff_t Lp, Rp;
  const char* Expected;
  double ValueAtLp;
};

TEST(GroupReductionTest, ReducesOneGroupInPhaseOrder) {
  const TReduceCase cases[] = {
      {"(h^h^h)", {2, 3, 2}, 1, 7, "h", 64},
      {"(h-h*h^h+h/h)", {1, 2, 3, 2, 8, 4}, 1, 13, "h", -15},
      {Coded("({199}h^h+h)"), {2, 2, 1}, 1, 8, "h", -3},
      {Coded("({200}h^h)"), {0.5, 2}, 1, 6, "h", std::sin(0.25)},
      {"h+(h*h)*h", {1, 2, 3, 4}, 3, 7, "h+h*h", 6},
      // The minus that follows "*" was never coded: the product swallows it
      // with its empty slot, and the closing collapse leaves "h)".
      {"(h*-h)", {2, 3}, 1, 6, "h)", 2e-20},
      // An empty group takes the ")" slot and swallows the character after it.
      {"(()h)", {7}, 2, 3, "(h)", 1e-20},
      {"()", {}, 1, 2, "h", 1e-20},
      // The square code alone squares the empty slot of ")".
      {Coded("({206})"), {}, 1, 3, "h", 1e-40},
  };
  for (const TReduceCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TEvalState state = MakeState(c.Text, c.Values);
    std::string message;
    ReduceGroup(state, c.Lp, c.Rp, message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(state.WorkText, c.Expected);
    EXPECT_DOUBLE_EQ(state.Slot(c.Lp), c.ValueAtLp);
    for (std::ptrdiff_t p = 1; p <= state.Length() + 2; ++p) {
      if (state.At(p) != 'h') {
        EXPECT_EQ(state.Slot(p), kEmptySlot) << "position " << p;
      }
    }
  }
}

TEST(GroupReductionTest, TheFirstFailedTestInPhaseOrderStops) {
  TEvalState state = MakeState(Coded("(h/h+{203}h)"), {1, 0, 0});
  std::string message;
  ReduceGroup(state, 1, 7, message);
  EXPECT_EQ(message, "Z\xE1porn\xFD argument logaritmu");
}

}  // namespace
}  // namespace veltrane
