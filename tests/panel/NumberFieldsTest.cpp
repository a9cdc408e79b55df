// How the panel's texts become numbers: the plain rule, the 40-bit limits
// and the view-angle rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/FloatError.h"
#include "panel/NumberFields.h"

namespace veltrane {
namespace {

struct TNumberCase {
  std::string Text;
  double Expected;
};

TEST(ParseNumber, ReadsValidAndInvalidTexts) {
  const TNumberCase cases[] = {
      {" 2.5", 2.5},
      {".5", 0.5},
      {"5.", 5},
      {"2.5e1", 25},
      {"2.5E+1", 25},
      {"-7", -7},
      {"+3", 3},
      {"0.1", 0.1},
      {"40", 40},
      {"1e-3", 0.001},
      // Invalid texts are never reported: the digits before the fault.
      {"", 0},
      {"abc", 0},
      {"12 ", 12},
      {"-12 ", 12},
      {"1.5x", 15},
      {"1,5", 1},
      {"2e5x", 2},
      {"\t5", 0},
      {"1e", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseNumber(c.Text), c.Expected) << '"' << c.Text << '"';
  }
}

TEST(ParseNumber, TooLargeForADoubleOverflows) {
  try {
    ParseNumber("1e309");
    FAIL() << "no fault";
  } catch (const EFloatError& e) {
    EXPECT_EQ(e.Fault(), TFault::Overflow);
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

TEST(ReadNumber, TakesOnlyNumbersThatFitADouble) {
  const struct {
    std::string Text;
    std::optional<double> Expected;
  } cases[] = {
      {" -2.5", -2.5},
      {"+3", 3},
      {"1e-3", 0.001},
      {"5.", 5},
      {"", {}},
      {"abc", {}},
      {"1.5x", {}},
      {"1,5", {}},
      {"12 ", {}},
      {"-", {}},
      {".", {}},
      {"e5", {}},
      {".e1", {}},
      // Too large: neither a fault nor a value.
      {"1e309", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadNumber(c.Text), c.Expected) << '"' << c.Text << '"';
  }
}

TEST(ExactNumberText, IsPlainAndReadsBackAsTheSameValue) {
  const struct {
    double Value;
    std::string Text;
  } cases[] = {
      {0.07, "0.07"},
      {-0.0, "0"},
      {1.0 / 3, "0.3333333333333333"},
      {-2.5, "-2.5"},
      {1e21, "1000000000000000000000"},
      {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExactNumberText(c.Value), c.Text) << c.Value;
  }
  // The extremes of the doubles: no exponent, and the value comes back.
  for (const double value : {0x1.fffffffffffffp+1023, -0x1p-1074, 0x1p-1022, 1e-300, 7e22}) {
    const std::string text = ExactNumberText(value);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    EXPECT_EQ(ParseNumber(text), value) << text;
  }
}

TEST(ParseLimit, KeepsFortySignificantBits) {
  const TNumberCase cases[] = {
      {"3.14", 0x1.91eb851eb8p+1},  // 3.139999999999418
      {"-3.14", -0x1.91eb851eb8p+1},
      {"6.28", 6.279999999998836},
      {"0.1", 0.10000000000002274},
      {"10", 10},
      {"-10", -10},
      // Halves go away from zero, not to even: 2^40 + 1 has 41 bits.
      {"1099511627777", 1099511627778.0},
      {"-1099511627777", -1099511627778.0},
      // The largest accepted magnitude, (2 - 2^-39) * 2^126.
      {"170141183460314489226776631181521715200", 0x1.fffffffffep+126},
      // The smallest kept magnitude is 2^-128; anything that stays below it is 0.
      {"2.938735877055718769921841343055614194546663891930218803771879265696043148636817932128906"
       "25e-39",
       0x1p-128},
      {"1e-39", 0},
      {"-2.9e-39", 0},
      {"1.5x", 15},
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseLimit(c.Text), c.Expected) << '"' << c.Text << '"';
  }
}

TEST(ParseLimit, OverflowsFromTwoToThe127AfterRounding) {
  // 2^127 - 2^86 is half a unit below 2^127 and rounds up to it.
  for (const std::string text : {"1e39", "-1e39", "170141183460391860479231967448702812160"}) {
    try {
      ParseLimit(text);
      ADD_FAILURE() << text << ": no fault";
    } catch (const EFloatError& e) {
      EXPECT_EQ(e.Fault(), TFault::Overflow) << text;
    }
  }
}

struct TAngleCase {
  std::string Text;
  int Value;
  double Angle;
};

TEST(ViewAngle, ReadsTheSpinTextWithoutPullingIntoRange) {
  const TAngleCase cases[] = {
      {"30", 30, 30},
      {"5", 5, 5},
      {"85", 85, 85},
      {"120", 120, 120},  // typed, kept outside 0..90
      {"-5", -5, -5},
      {"+45", 45, 45},
      {"0", 0, 0.05},  // SetEye would divide by zero at 0
      {"90", 90, 89.95},
      {"", 0, 0.05},  // no integer: the box's minimum
      {"-", 0, 0.05},
      {"4.5", 0, 0.05},
      {"4,5", 0, 0.05},
      {" 45 ", 45, 45},  // blanks around the number are trimmed
      {"2147483647", 2147483647, 2147483647.0},
      {"-2147483648", -2147483647 - 1, -2147483648.0},
      {"2147483648", 0, 0.05},  // beyond 32 bits: no integer
      {"99999999999999999999", 0, 0.05},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpinValue(c.Text), c.Value) << '"' << c.Text << '"';
    EXPECT_EQ(ViewAngle(c.Text), c.Angle) << '"' << c.Text << '"';
  }
}

}  // namespace
}  // namespace veltrane
