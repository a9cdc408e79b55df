/*
 * Checks how decimal text becomes a number in two steps: ScanDecimal splits the text and judges
 * its form, then DecimalToDouble or DecimalToLongDouble rounds the result to the chosen width. An
 * invalid scan can still be converted, so validity and value are checked separately. The later
 * tests cover rounding at halfway points and the limits of both formats, where too large a number
 * throws EFloatError and too small a one fades to a subnormal or zero.
 */
#include "calcul/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/FloatError.h"

namespace veltrane {
namespace {

double ReadAsPanel(std::string_view Text) {
  return DecimalToDouble(ScanDecimal(Text, /*AllowSign=*/true, /*AllowLeadingSpaces=*/true));
}

struct TNumberCase {
  const char* Text;
  bool Valid;
  double Expected;
};

// Invalid text loses its sign, point and exponent: "-12 " gives 12, "1.5x" gives 15, "2e5x" stops
// at the e with 2, and "1.2.3" stops at the second point with 12.
TEST(NumberTextTest, ReadsValidNumbersAndTheDigitsOfInvalidText) {
  const TNumberCase cases[] = {
      {"", true, 0},         {" 2.5", true, 2.5},  {".5", true, 0.5},   {"5.", true, 5},
      {"2.5e1", true, 25},   {"2.5E+1", true, 25}, {"-7", true, -7},    {"+3", true, 3},
      {"1e-3", true, 0.001}, {"0.1", true, 0.1},   {".", true, 0},      {"abc", false, 0},
      {"12 ", false, 12},    {"-12 ", false, 12},  {"1.5x", false, 15}, {"1,5", false, 1},
      {"2e5x", false, 2},    {"1.2.3", false, 12}, {"2E", false, 2},    {"\t1", false, 0},
      {"2e+", false, 2},     {"+-1", false, 0},    {"1 2", false, 1},   {"007", true, 7},
  };
  for (const TNumberCase& c : cases) {
    SCOPED_TRACE(std::string("text [") + c.Text + "]");
    const TDecimalText scanned = ScanDecimal(c.Text, true, true);
    EXPECT_EQ(scanned.Valid, c.Valid);
    EXPECT_EQ(DecimalToDouble(scanned), c.Expected);
  }
}

TEST(NumberTextTest, SignAndLeadingBlanksOnlyWhenAllowed) {
  EXPECT_FALSE(ScanDecimal("-1", false, true).Valid);
  EXPECT_FALSE(ScanDecimal(" 1", true, false).Valid);
  // A refused sign ends the scan before any digit, so the value is 0, not 1.
  EXPECT_EQ(DecimalToDouble(ScanDecimal("-1", false, false)), 0);
  const TDecimalText negative = ScanDecimal("  -0.25", true, true);
  ASSERT_TRUE(negative.Valid);
  EXPECT_TRUE(negative.Negative);
  EXPECT_EQ(DecimalToDouble(negative), -0.25);
}

TEST(NumberTextTest, RoundsToNearestAtEitherPrecision) {
  // 0.1 differs between the two formats; both are the nearest value.
  EXPECT_EQ(DecimalToDouble(ScanDecimal("0.1", true, true)), 0.1);
  EXPECT_EQ(DecimalToLongDouble(ScanDecimal("0.1", true, true)), 0.1L);
  // A halfway case between two doubles with a tail decides upward.
  EXPECT_EQ(ReadAsPanel("9007199254740993.0000000000000000001"), 9007199254740994.0);
  // 2^53 + 1 lies exactly between two doubles; without a tail the tie goes to the even one,
  // 9007199254740992.
  EXPECT_EQ(ReadAsPanel("9007199254740993"), 9007199254740992.0);
  EXPECT_EQ(ReadAsPanel("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

TEST(NumberTextTest, TooLargeOverflowsTooSmallGivesZeroOrSubnormal) {
  EXPECT_THROW(ReadAsPanel("1e309"), EFloatError);
  // This exponent exceeds 64 bits, so it must not wrap round into a small one.
  EXPECT_THROW(ReadAsPanel("-1e99999999999999999999"), EFloatError);
  try {
    ReadAsPanel("1e400");
  } catch (const EFloatError& fault) {
    EXPECT_EQ(fault.Fault(), TFault::Overflow);
  }
  // Beyond double but inside the wide format.
  EXPECT_EQ(DecimalToLongDouble(ScanDecimal("1e400", true, true)), 1e400L);
  EXPECT_THROW(DecimalToLongDouble(ScanDecimal("1e5000", true, true)), EFloatError);

  EXPECT_EQ(ReadAsPanel("1e-400"), 0);
  // Negative zero compares equal to 0, so the kept sign shows up only through signbit.
  EXPECT_TRUE(std::signbit(ReadAsPanel("-1e-400")));
  EXPECT_EQ(ReadAsPanel("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(ReadAsPanel("4e-320"), 4e-320);
  // Below the smallest normal value of an x87 long double, about 3.4e-4932, yet still a nonzero
  // subnormal.
  EXPECT_GT(DecimalToLongDouble(ScanDecimal("1e-4940", true, true)), 0);
}

TEST(NumberTextTest, InvalidTextDigitsAccumulateUntilTheyOverflow) {
  const std::string digits400 = std::string(400, '9') + "x";
  // 10^400 fits the wide format but not a double.
  EXPECT_GT(DecimalToLongDouble(ScanDecimal(digits400, true, true)), 1e399L);
  EXPECT_THROW(ReadAsPanel(digits400), EFloatError);
  EXPECT_THROW(DecimalToLongDouble(ScanDecimal(std::string(5000, '9') + "x", true, true)),
               EFloatError);
}

}  // namespace
}  // namespace veltrane
