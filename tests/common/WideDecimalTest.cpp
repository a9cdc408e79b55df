// The wide type's reading of decimal numbers: the form of the text, the
// software reading against the C library's on a table of edge cases and on
// random values' texts, and the exact midpoints between wide values, which
// must round to the even neighbour, and texts just beside them.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/HardWide.h"
#include "common/RandomWide.h"
#include "common/SoftWide.h"
#include "common/SoftWideRounding.h"
#include "common/WideForms.h"
#include "common/WideOperations.h"

namespace veltrane {
namespace {

using soft_wide::TUint128;

template <typename TNumber>
// NOLINTNEXTLINE(readability-identifier-naming): a suite's name
class WideReading : public testing::Test {};

TYPED_TEST_SUITE(WideReading, TWideForms);

TYPED_TEST(WideReading, RefusesTextsOutsideTheForm) {
  for (const char* text :
       {"",   ".",   "-",     "+.",   "e5",  ".e5", "1e",  "1e+", "1.2.3", " 1",
        "1 ", "+-1", "1e5.0", "0x10", "inf", "nan", "1,5", "--1", "1e--5", "١"}) {
    EXPECT_FALSE(TypeParam::ReadDecimal(text).has_value()) << '"' << text << '"';
  }
}

TYPED_TEST(WideReading, ReadsTheSimpleNumbersExactly) {
  const struct {
    const char* Text;
    double Value;
  } kCases[] = {{"0", 0.0},
                {"-0", -0.0},
                {"-.0e7", -0.0},
                {"+1", 1.0},
                {"5.", 5.0},
                {".5", 0.5},
                {"-1.25E+2", -125.0},
                {"0.0625", 0.0625},
                {"1e0", 1.0},
                {"000123", 123.0},
                {"12.5e-1", 1.25},
                {"4e-0", 4.0},
                {"0e999999999999999999999", 0.0},
                {"-0.000e-99999999999", -0.0}};
  for (const auto& [text, value] : kCases) {
    const std::optional<TypeParam> read = TypeParam::ReadDecimal(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(read->Parts(), TypeParam(value).Parts()) << text;
  }
}

// The exact decimal text of Odd * 2^Power: its digits and a power of ten.
std::string ExactDecimalOf(TUint128 Odd, int Power) {
  constexpr uint64_t kBase = 1000000000;
  std::vector<uint64_t> limbs;  // base 10^9, least significant first
  for (; Odd != 0; Odd /= kBase)
    limbs.push_back(static_cast<uint64_t>(Odd % kBase));
  const auto multiply = [&limbs](uint64_t Factor) {
    uint64_t carry = 0;
    for (uint64_t& limb : limbs) {
      const uint64_t product = limb * Factor + carry;
      limb = product % kBase;
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase)
      limbs.push_back(carry % kBase);
  };
  // 2^29 and 5^12 keep every product below 2^64.
  const int steps = Power >= 0 ? Power : -Power;
  const uint64_t factor = Power >= 0 ? 2 : 5;
  const int chunk = Power >= 0 ? 29 : 12;
  for (int done = 0; done < steps; done += chunk) {
    uint64_t f = 1;
    for (int i = done; i < steps && i < done + chunk; ++i)
      f *= factor;
    multiply(f);
  }
  std::string digits = std::to_string(limbs.back());
  for (size_t i = limbs.size() - 1; i-- > 0;) {
    char limb[16];
    std::snprintf(limb, sizeof limb, "%09" PRIu64, limbs[i]);
    digits += limb;
  }
  return digits + "e" + std::to_string(Power >= 0 ? 0 : Power);
}

// The next wide value up from a finite positive one.
TWideParts NextUp(TWideParts Parts) {
  if (Parts.Significand == ~uint64_t{0}) return {false, ++Parts.ExponentField, kWideIntegerBit};
  ++Parts.Significand;
  return CanonicalParts(Parts);
}

// The texts of the midpoint above Parts (positive, finite) and of numbers
// just below and just above it, with the values they must read as.
struct TMidpointTexts {
  std::string Exact, Below, Above;
  TWideParts Even, Lower, Upper;
};

TMidpointTexts MidpointTexts(const TWideParts& Parts) {
  const int32_t unit =
      Parts.ExponentField == 0 ? kWideSubnormalUnit : Parts.ExponentField + kWideUnitOffset;
  const std::string exact = ExactDecimalOf(2 * TUint128{Parts.Significand} + 1, unit - 1);
  const size_t e = exact.find('e');
  const std::string digits = exact.substr(0, e);
  const int power = std::stoi(exact.substr(e + 1));
  TMidpointTexts texts;
  texts.Exact = exact;
  // The last digit of an odd multiple of 5^k is 5; of an integer, the
  // number with a 9 after its point less a tenth's tenth.
  std::string below = digits;
  if (below.back() != '0') {
    --below.back();
    texts.Below = below + "9e" + std::to_string(power - 1);
  }
  texts.Above = digits + "01e" + std::to_string(power - 2);
  texts.Lower = Parts;
  texts.Upper = NextUp(Parts);
  texts.Even = (Parts.Significand & 1) == 0 ? texts.Lower : texts.Upper;
  if (texts.Upper.ExponentField == kWideMaxExponentField) texts.Upper = WideInfinityParts(false);
  if (texts.Even.ExponentField == kWideMaxExponentField) texts.Even = WideInfinityParts(false);
  return texts;
}

TYPED_TEST(WideReading, RoundsMidpointsToEvenAndTextsBesideThemToTheNearer) {
  std::vector<TWideParts> values = {
      {false, 0, 0},                                         // 0 and the smallest subnormal
      {false, 0, 1},                                         // the next tie goes to 2
      {false, 0, kWideIntegerBit - 1},                       // into the normals
      {false, 1, kWideIntegerBit},                           // the smallest normal
      {false, kWideExponentBias, kWideIntegerBit},           // 1
      {false, kWideExponentBias + 63, ~uint64_t{0}},         // 2^64 - 1
      {false, kWideMaxExponentField - 1, ~uint64_t{0} - 1},  // below the largest
      {false, kWideMaxExponentField - 1, ~uint64_t{0}},      // the largest: its tie overflows
  };
  TRandomWide random(0xDEC1'0030);
  while (values.size() < 60) {
    TWideParts parts = random.Next();
    parts.Negative = false;
    if (parts.ExponentField != kWideMaxExponentField) values.push_back(parts);
  }
  for (const TWideParts& value : values) {
    const TMidpointTexts texts = MidpointTexts(value);
    const auto read = [](const std::string& Text) {
      return ApplyWide<TypeParam>(TWideOperation::Magnitude, TypeParam::ReadDecimal(Text)->Parts(),
                                  {});
    };
    EXPECT_EQ(read(texts.Exact), TWideOutcome{texts.Even}) << texts.Exact;
    EXPECT_EQ(read(texts.Above), TWideOutcome{texts.Upper}) << texts.Above;
    if (!texts.Below.empty()) {
      EXPECT_EQ(read(texts.Below), TWideOutcome{texts.Lower}) << texts.Below;
    }
  }
}

#ifdef VELTRANE_HAS_HARD_WIDE

void ExpectSameReading(const std::string& Text) {
  const std::optional<TSoftWide> soft = TSoftWide::ReadDecimal(Text);
  const std::optional<THardWide> hard = THardWide::ReadDecimal(Text);
  ASSERT_EQ(soft.has_value(), hard.has_value()) << Text;
  if (soft) {
    EXPECT_EQ(soft->Parts(), hard->Parts()) << Text;
  }
}

TEST(WideReadings, AgreeOnTheEdgesOfTheRange) {
  const std::string nines(20000, '9');
  const std::string manyDigits = "1" + std::string(12000, '0') + "1";
  for (const std::string& text : {
           std::string("1.18973149535723176502e+4932"),                // the largest
           std::string("1.18973149535723176508575932662800702e4932"),  // its tie: overflow
           std::string("1.189731495357231765085759326628007e4932"),
           std::string("1e4933"),
           std::string("-1e4932"),
           std::string("3.64519953188247460253e-4951"),  // the smallest subnormal
           std::string("1.82259976594123730126e-4951"),  // about half of it
           std::string("1.8225997659412373012e-4951"),
           std::string("1e-4951"),
           std::string("1e-5000"),
           std::string("3.36210314311209350626e-4932"),  // the smallest normal
           std::string("0.1"),
           std::string("-123456789012345678901234567890.123456789e-7"),
           std::string("18446744073709551615"),  // 2^64 - 1
           std::string("18446744073709551617"),  // 2^64 + 1: a tie to 2^64
           std::string("18446744073709551619"),
           std::string("9223372036854775807.5"),
           std::string("1e999999999999999999999"),
           std::string("-1e-999999999999999999999"),
           nines,
           nines + "e-20000",
           "0." + nines,
           manyDigits,
           manyDigits + "e-16400",
           "0." + std::string(4950, '0') + "364519953188247460253",
       }) {
    ExpectSameReading(text);
  }
}

TEST(WideReadings, AgreeOnTheTextsOfRandomValues) {
  TRandomWide random(0x7E87'0030);
  for (int i = 0; i < 400; ++i) {
    const long double value = THardWide::FromParts(random.Next()).LongDouble();
    char text[80];
    std::snprintf(text, sizeof text, "%.*Le", static_cast<int>(i % 24), value);
    if (std::isfinite(value)) {
      ExpectSameReading(text);
    }
  }
}

#endif

}  // namespace
}  // namespace veltrane
