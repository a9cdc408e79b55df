// The wide type reads an operand's text to the same bits as the evaluator's
// number reading computes with the processor's long double: a valid number
// by the type's decimal reading, the whole digits of an invalid one by
// multiplying by ten and adding each digit in the type.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "calcul/NumberText.h"
#include "common/FloatError.h"
#include "common/HardWide.h"
#include "common/SoftWide.h"

namespace veltrane {
namespace {

#ifdef VELTRANE_HAS_HARD_WIDE

template <typename TNumber>
// NOLINTNEXTLINE(readability-identifier-naming): a suite's name
class WideReadsAsTheEvaluator : public testing::Test {};

using TEvaluatorWideForms = testing::Types<TSoftWide, THardWide>;
TYPED_TEST_SUITE(WideReadsAsTheEvaluator, TEvaluatorWideForms);

// The reading's value, or nothing where it raises the overflow.
std::optional<long double> EvaluatorWide(std::string_view Text) {
  try {
    return DecimalToLongDouble(ScanDecimal(Text, /*AllowSign=*/true, /*AllowLeadingSpaces=*/false));
  } catch (const EFloatError& fault) {
    EXPECT_EQ(fault.Fault(), TFault::Overflow) << Text;
    return std::nullopt;
  }
}

// The digits of the mantissa up to its first fault, one at a time.
template <typename TNumber>
TNumber WholeDigitsOf(std::string_view Text) {
  TNumber whole = 0.0;
  bool seenPoint = false;
  for (const char c : Text) {
    if (c >= '0' && c <= '9') {
      whole = whole * 10.0 + static_cast<double>(c - '0');
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  return whole;
}

TYPED_TEST(WideReadsAsTheEvaluator, GivesTheEvaluatorsBits) {
  const std::string nines(30, '9');
  const std::string manyNines(5000, '9');
  for (const std::string& text : {
           std::string("3.14"),
           std::string("0.1"),
           std::string("-2.5e-3"),
           std::string(".5"),
           std::string("1e4932"),
           std::string("1.2e4932"),
           std::string("1e-4940"),
           std::string("3e-4951"),
           std::string("1e-5000"),
           std::string("18446744073709551617"),
           std::string("123456789012345678901234567890"),
           nines,
           "0." + nines,
           std::string("1.5x"),
           std::string("2e5x"),
           std::string("12.34.5"),
           nines + "x",
           std::string("18446744073709551617x"),
           std::string("295147905179352825855x"),
           manyNines + "x",
       }) {
    const std::optional<long double> expected = EvaluatorWide(text);
    const TDecimalText scanned = ScanDecimal(text, true, false);
    const TypeParam wide =
        scanned.Valid ? TypeParam::ReadDecimal(text).value() : WholeDigitsOf<TypeParam>(text);
    if (!expected) {
      EXPECT_TRUE(IsInf(wide)) << text;
      continue;
    }
    EXPECT_EQ(wide.Parts(), THardWide::FromLongDouble(*expected).Parts()) << text;
    if (!scanned.Valid) {
      EXPECT_EQ(wide.ToDouble(), DecimalToDouble(scanned)) << text;
    }
  }
}

#endif

}  // namespace
}  // namespace veltrane
