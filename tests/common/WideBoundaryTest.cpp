// The wide type at the format's edges: every operation on every pair of a
// table of boundary values, the software form against the processor's; and
// values worked out by hand, which both forms must give.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/HardWide.h"
#include "common/SoftWide.h"
#include "common/WideForms.h"
#include "common/WideOperations.h"

namespace veltrane {
namespace {

// Tests wide arithmetic where rounding, overflow and the special values meet, in two ways.
// Operands are raw parts, built by Scaled or written out field by field; ApplyWide runs one
// operation on them in a chosen form, and its whole outcome is compared. Where the processor's
// form is built, the software form is held to it on one table of values and on raw integer and
// double bits. The table of worked cases then runs on each form in the build, so it would also
// show an error that both forms share.
constexpr uint64_t kTop = kWideIntegerBit;
constexpr uint64_t kAllOnes = ~uint64_t{0};
constexpr uint16_t kBias = kWideExponentBias;

// 2^Power times a significand (with its integer bit) of Top.
constexpr TWideParts Scaled(int Power, uint64_t Top = kTop, bool Negative = false) {
  // The integer bit counts as 1 and the bits below it as a half, a quarter and so on: Scaled(1,
  // kTop | kTop >> 2, true) is -(1 + 1/4) * 2 = -2.5. The cast checks no range, so Power must keep
  // the field above 0 and below kWideMaxExponentField; subnormals, whose field is 0, are written
  // out by hand instead.
  return {Negative, static_cast<uint16_t>(kBias + Power), Top};
}

// Field by field, with a name each.
struct TNamedWide {
  const char* Name;
  TWideParts Parts;
};

// The size is deduced, so a row can be added freely, though the work grows with the square of the
// rows. A double keeps 53 of the 64 significand bits: kAllOnes << 11 fills a double's significand,
// bit 10 is half its unit, and 0x3FF falls just short of that half. The last two rows break the
// rule that the integer bit is set exactly when the exponent field is not 0, and the forms must
// agree on them too.
constexpr std::array kBoundaryValues = {
    TNamedWide{"+0", {false, 0, 0}},
    TNamedWide{"-0", {true, 0, 0}},
    TNamedWide{"smallest subnormal", {false, 0, 1}},
    TNamedWide{"-3 smallest subnormals", {true, 0, 3}},
    TNamedWide{"largest subnormal", {false, 0, kTop - 1}},
    TNamedWide{"half the smallest normal", {false, 0, kTop >> 1}},
    TNamedWide{"smallest normal", {false, 1, kTop}},
    TNamedWide{"smallest normal and a unit", {false, 1, kTop + 1}},
    TNamedWide{"1", Scaled(0)},
    TNamedWide{"-1", Scaled(0, kTop, true)},
    TNamedWide{"1 and a unit", Scaled(0, kTop + 1)},
    TNamedWide{"2 less a unit", Scaled(0, kAllOnes)},
    TNamedWide{"0.5", Scaled(-1)},
    TNamedWide{"1.5", Scaled(0, kTop | kTop >> 1)},
    TNamedWide{"-2.5", Scaled(1, kTop | kTop >> 2, true)},
    TNamedWide{"3", Scaled(1, kTop | kTop >> 1)},
    TNamedWide{"2^63", Scaled(63)},
    TNamedWide{"-2^63", Scaled(63, kTop, true)},
    TNamedWide{"2^63 less a half", Scaled(62, kAllOnes)},
    TNamedWide{"2^64 less 1", Scaled(63, kAllOnes)},
    TNamedWide{"2^64", Scaled(64)},
    TNamedWide{"-2^64 and 2", Scaled(64, kTop + 1, true)},
    TNamedWide{"largest double", Scaled(1023, kAllOnes << 11)},
    TNamedWide{"largest double and half its unit", Scaled(1023, (kAllOnes << 11) | 1 << 10)},
    TNamedWide{"largest double and less than half its unit",
               Scaled(1023, (kAllOnes << 11) | 0x3FF)},
    TNamedWide{"smallest normal double", Scaled(-1022)},
    TNamedWide{"smallest subnormal double", Scaled(-1074)},
    TNamedWide{"half the smallest subnormal double", Scaled(-1075)},
    TNamedWide{"1.5 smallest subnormal doubles", Scaled(-1074, kTop | kTop >> 1)},
    TNamedWide{"a double tie, 1 and half a double unit", Scaled(0, kTop | 1 << 10)},
    TNamedWide{"beside a double tie", Scaled(0, kTop | 1 << 10 | 1)},
    TNamedWide{"1 less half a double unit", Scaled(-1, kAllOnes << 10)},
    TNamedWide{"largest finite", {false, kWideMaxExponentField - 1, kAllOnes}},
    TNamedWide{"-largest finite", {true, kWideMaxExponentField - 1, kAllOnes}},
    TNamedWide{"half the largest finite", {false, kWideMaxExponentField - 2, kAllOnes}},
    TNamedWide{"square root of the largest", Scaled(8191, 0xB504F333F9DE6484)},
    TNamedWide{"+infinity", WideInfinityParts(false)},
    TNamedWide{"-infinity", WideInfinityParts(true)},
    TNamedWide{"NaN", kWideDefaultNan},
    TNamedWide{"third, rounded up", Scaled(-2, 0xAAAAAAAAAAAAAAAB)},
    TNamedWide{"9, a square", Scaled(3, kTop | kTop >> 3)},
    TNamedWide{"(2^32 - 1)^2, a square", Scaled(63, 0xFFFFFFFE00000001)},
    TNamedWide{"(2^32 - 1)^2 and 1", Scaled(63, 0xFFFFFFFE00000002)},
    TNamedWide{"pseudo-denormal", {false, 0, kTop | 7}},
    TNamedWide{"unnormal", {false, 5, 7}},
};

#ifdef VELTRANE_HAS_HARD_WIDE

TEST(WideForms, AgreeBitForBitOnEveryPairOfBoundaryValues) {
  // Both loops cover the whole table, so each pair comes in both orders, which matters for
  // differences and quotients, and each value also meets itself.
  for (const TNamedWide& a : kBoundaryValues) {
    for (const TNamedWide& b : kBoundaryValues) {
      for (const TWideOperation operation : kWideOperations) {
        // The outcomes are compared as parts, not as numbers: floating-point equality would take
        // -0 for +0 and find a NaN unequal to the same NaN.
        EXPECT_EQ(ApplyWide<TSoftWide>(operation, a.Parts, b.Parts),
                  ApplyWide<THardWide>(operation, a.Parts, b.Parts))
            << WideOperationName(operation) << " of " << a.Name << " and " << b.Name;
      }
    }
  }
}

// The integer conversions take their operand as an integer's or a double's
// bits: they get a table of their own.
TEST(WideForms, AgreeOnConversionsFromBoundaryIntegersAndDoubles) {
  // Each pattern serves twice: 0x3FF0000000000000 is 1.0 as a double and 1023 * 2^52 as an
  // integer. The size is written out and must follow the rows, since a shorter list would be
  // filled up with zeros without a word.
  constexpr std::array<uint64_t, 12> kBits = {
      0,
      1,
      0x8000000000000000,  // INT64_MIN; -0.0
      0x7FFFFFFFFFFFFFFF,  // INT64_MAX; a NaN
      0xFFFFFFFFFFFFFFFF,  // -1; a NaN
      0x7FF0000000000000,  // infinity
      0x7FF0000000000001,  // a signalling NaN
      0x000FFFFFFFFFFFFF,  // the largest subnormal double
      0x8000000000000001,  // the negative smallest subnormal double
      0x7FEFFFFFFFFFFFFF,  // the largest double
      0x3FF0000000000000,  // 1.0
      0x0010000000000000,  // the smallest normal double
  };
  for (const uint64_t bits : kBits) {
    for (const TWideOperation operation : {TWideOperation::FromDouble, TWideOperation::FromInt64}) {
      // The significand merely carries the 64 raw bits here; the operand is not meant as a wide
      // number.
      const TWideParts operand{false, 0, bits};
      EXPECT_EQ(ApplyWide<TSoftWide>(operation, operand, operand),
                ApplyWide<THardWide>(operation, operand, operand))
          << WideOperationName(operation) << " of 0x" << std::hex << bits;
    }
  }
}

#endif

// Every form the build has, named in the tests below.
template <typename TNumber>
// NOLINTNEXTLINE(readability-identifier-naming): a suite's name
class WideForm : public testing::Test {};

TYPED_TEST_SUITE(WideForm, TWideForms);

// An operation's outcome worked out by hand.
struct TWorkedCase {
  const char* What;
  TWideOperation Operation;
  TWideParts A;
  // Left as {} where the operation takes one operand. {} is also +0, which the 0/0 and -0 ordering
  // cases use as a real operand.
  TWideParts B;
  // May need both the parts and the integer: Fraction splits 3 into the parts of 0.75 and the
  // power 2.
  TWideOutcome Expected;
};

TWideOutcome ValueOf(TWideParts Parts) {
  // The members after the parts keep their defaults, and the operation's outcome must match those
  // as well.
  return {Parts};
}

TWideOutcome IntegerOf(std::optional<int64_t> Integer) {
  // The flag tells a missing integer from a real 0, since both leave 0 in the last member.
  return {{}, Integer.has_value(), Integer.value_or(0)};
}

TWideOutcome DoubleOf(double Value) {
  // A double is expected as its bit pattern in the integer member, so +0 and -0 differ and 1.0 is
  // 0x3FF0000000000000.
  return IntegerOf(std::bit_cast<int64_t>(Value));
}

const TWideParts kOne = Scaled(0);
const TWideParts kThree = Scaled(1, kTop | kTop >> 1);
// This is 2^-16445, the spacing of the subnormals, so half of it lies midway between 0 and 1 unit
// and goes to the even 0.
const TWideParts kSmallestSubnormal{false, 0, 1};
const TWideParts kLargest{false, kWideMaxExponentField - 1, kAllOnes};

// The unit of 1 is 2^-63, so Scaled(-64) is half of it: added to kTop it ties back to the even
// kTop, added to kTop + 1 it ties up to kTop + 2. Scaling takes its power from B's significand as
// 16-bit two's complement, -16446 + 65536 = 49090. There (1 + 2^-63) * 2^-16446 is just over half
// the smallest subnormal and gives 1; rounding to 2^-16446 first would leave a tie that goes to 0.
// Ordering answers in the integer member, 0 for equal and 2 for unordered.
const TWorkedCase kWorkedCases[] = {
    {"1/3 rounds up its last bit", TWideOperation::Quotient, kOne, kThree,
     ValueOf(Scaled(-2, 0xAAAAAAAAAAAAAAAB))},
    {"2/3 rounds up", TWideOperation::Quotient, Scaled(1), kThree,
     ValueOf(Scaled(-1, 0xAAAAAAAAAAAAAAAB))},
    {"the square root of 2",
     TWideOperation::SquareRoot,
     Scaled(1),
     {},
     ValueOf(Scaled(0, 0xB504F333F9DE6484))},
    {"the square root of 9 is exact",
     TWideOperation::SquareRoot,
     Scaled(3, kTop | kTop >> 3),
     {},
     ValueOf(kThree)},
    {"the square root of (2^32 - 1)^2 is exact",
     TWideOperation::SquareRoot,
     Scaled(63, 0xFFFFFFFE00000001),
     {},
     ValueOf(Scaled(31, 0xFFFFFFFF00000000))},
    {"the square root of -0 is -0",
     TWideOperation::SquareRoot,
     {true, 0, 0},
     {},
     ValueOf({true, 0, 0})},
    {"the square root of -1 is NaN",
     TWideOperation::SquareRoot,
     Scaled(0, kTop, true),
     {},
     ValueOf(kWideDefaultNan)},
    {"1 + half a unit ties to the even 1", TWideOperation::Sum, kOne, Scaled(-64), ValueOf(kOne)},
    {"1 + a unit and a half ties up to the even", TWideOperation::Sum, Scaled(0, kTop + 1),
     Scaled(-64), ValueOf(Scaled(0, kTop + 2))},
    {"1 + just over half a unit rounds up", TWideOperation::Sum, kOne, Scaled(-64, kTop + 1),
     ValueOf(Scaled(0, kTop + 1))},
    {"x - x is +0", TWideOperation::Difference, kThree, kThree, ValueOf({false, 0, 0})},
    {"-0 + -0 is -0", TWideOperation::Sum, {true, 0, 0}, {true, 0, 0}, ValueOf({true, 0, 0})},
    {"the largest doubled overflows", TWideOperation::Product, kLargest, Scaled(1),
     ValueOf(WideInfinityParts(false))},
    {"half the smallest subnormal ties to 0", TWideOperation::Quotient, kSmallestSubnormal,
     Scaled(1), ValueOf({false, 0, 0})},
    {"1.5 smallest subnormals tie to 2",
     TWideOperation::Quotient,
     {false, 0, 3},
     Scaled(1),
     ValueOf({false, 0, 2})},
    {"the smallest normal halved is a subnormal",
     TWideOperation::Quotient,
     {false, 1, kTop},
     Scaled(1),
     ValueOf({false, 0, kTop >> 1})},
    {"subnormals add exactly into a normal",
     TWideOperation::Sum,
     {false, 0, kTop - 1},
     kSmallestSubnormal,
     ValueOf({false, 1, kTop})},
    {"0/0 is NaN", TWideOperation::Quotient, {}, {}, ValueOf(kWideDefaultNan)},
    {"1/-0 is -infinity",
     TWideOperation::Quotient,
     kOne,
     {true, 0, 0},
     ValueOf(WideInfinityParts(true))},
    {"infinity - infinity is NaN", TWideOperation::Difference, WideInfinityParts(false),
     WideInfinityParts(false), ValueOf(kWideDefaultNan)},
    {"scaling below the subnormals rounds once",
     TWideOperation::Scaling,
     Scaled(0, kTop | 1),
     {false, 0, static_cast<uint16_t>(-16446 + 65536)},
     ValueOf({false, 0, 1})},
    {"the largest double and half its unit ties up to infinity",
     TWideOperation::ToDouble,
     Scaled(1023, (kAllOnes << 11) | 1 << 10),
     {},
     DoubleOf(std::numeric_limits<double>::infinity())},
    {"half the smallest double ties to 0",
     TWideOperation::ToDouble,
     Scaled(-1075),
     {},
     DoubleOf(0.0)},
    {"a double tie goes to the even",
     TWideOperation::ToDouble,
     Scaled(0, kTop | 1 << 10),
     {},
     DoubleOf(1.0)},
    {"2^63 has no int64", TWideOperation::TruncToInt64, Scaled(63), {}, IntegerOf(std::nullopt)},
    {"-2^63 is the least int64",
     TWideOperation::TruncToInt64,
     Scaled(63, kTop, true),
     {},
     IntegerOf(INT64_MIN)},
    {"-2.5 truncates to -2",
     TWideOperation::TruncToInt64,
     Scaled(1, kTop | kTop >> 2, true),
     {},
     IntegerOf(-2)},
    {"-2.5 rounds to the even -2",
     TWideOperation::RoundToInt64,
     Scaled(1, kTop | kTop >> 2, true),
     {},
     IntegerOf(-2)},
    {"2^63 less a half rounds to 2^63, out of range",
     TWideOperation::RoundToInt64,
     Scaled(62, kAllOnes),
     {},
     IntegerOf(std::nullopt)},
    {"NaN has no int64",
     TWideOperation::RoundToInt64,
     kWideDefaultNan,
     {},
     IntegerOf(std::nullopt)},
    {"-2.5 rounds away from zero to -3",
     TWideOperation::Rounding,
     Scaled(1, kTop | kTop >> 2, true),
     {},
     ValueOf(Scaled(1, kTop | kTop >> 1, true))},
    {"-0.4 truncates to -0",
     TWideOperation::Truncation,
     Scaled(-2, 0xCCCCCCCCCCCCCCCD, true),
     {},
     ValueOf({true, 0, 0})},
    {"3 is 0.75 * 2^2",
     TWideOperation::Fraction,
     kThree,
     {},
     {Scaled(-1, kTop | kTop >> 1), true, 2}},
    {"the smallest subnormal is 0.5 * 2^-16444",
     TWideOperation::Fraction,
     kSmallestSubnormal,
     {},
     {Scaled(-1), true, -16444}},
    {"-0 equals +0 and is not less",
     TWideOperation::Ordering,
     {true, 0, 0},
     {},
     {{true, 0, 0}, true, 0}},
    {"NaN is unordered, not even equal to itself", TWideOperation::Ordering, kWideDefaultNan,
     kWideDefaultNan, IntegerOf(2)},
};

TYPED_TEST(WideForm, GivesTheValuesWorkedOutByHand) {
  for (const TWorkedCase& worked : kWorkedCases) {
    // A failed EXPECT does not end the loop, so one run names each case that the form gets wrong.
    EXPECT_EQ(ApplyWide<TypeParam>(worked.Operation, worked.A, worked.B), worked.Expected)
        << worked.What;
  }
}

}  // namespace
}  // namespace veltrane
