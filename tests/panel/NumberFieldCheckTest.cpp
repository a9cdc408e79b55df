// The warnings for number fields whose text is not wholly a number.
#include "panel/NumberFieldCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/PanelState.h"

namespace veltrane {
namespace {

TEST(NumberFieldCheck, NamesEachFieldThatIsNotWhollyANumberAndItsValue) {
  TPanelState panel;
  EXPECT_TRUE(NumberFieldWarnings(panel).empty());
  panel.EditR2 = "pi";
  panel.EditS1 = "2*pi";
  panel.EditX1 = " -10";  // a number, blanks and sign allowed
  panel.EditS2 = "6.28";
  panel.EditY2 = "1e999";
  panel.EditD = "4O";  // a letter O
  panel.T = "";
  panel.EditRovZ = "pi";      // a formula, not a number field
  panel.SpinEditAlfa = "3x";  // a spin box, read by its own rule
  const std::vector<std::string> expected = {
      "The distance field's \"4O\" is not a number: it is read as 4, the digits before the "
      "first character that does not belong to a number.",
      "The y2 field's \"1e999\" is too large for a number: drawing stops with \"Floating point "
      "overflow\".",
      "The r2 field's \"pi\" is not a number: it is read as 0, the digits before the first "
      "character that does not belong to a number.",
      "The s1 field's \"2*pi\" is not a number: it is read as 2, the digits before the first "
      "character that does not belong to a number.",
      "The t field is empty: it is read as 0.",
  };
  EXPECT_EQ(NumberFieldWarnings(panel), expected);
}

}  // namespace
}  // namespace veltrane
