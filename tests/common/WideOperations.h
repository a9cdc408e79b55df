// Every operation of the wide type as one call that takes its operands as
// bits and gives its outcome as bits, so that the tests and the fuzz target
// can run any operation on either form and compare the outcomes whole.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>

#include "common/WideFormat.h"

namespace veltrane {

enum class TWideOperation {
  Sum,
  Difference,
  Product,
  Quotient,
  SquareRoot,
  Truncation,
  Rounding,
  Negation,
  Magnitude,
  Scaling,
  Fraction,
  ToDouble,
  FromDouble,
  TruncToInt64,
  RoundToInt64,
  FromInt64,
  Ordering,
};

inline constexpr std::array kWideOperations = {
    TWideOperation::Sum,        TWideOperation::Difference,   TWideOperation::Product,
    TWideOperation::Quotient,   TWideOperation::SquareRoot,   TWideOperation::Truncation,
    TWideOperation::Rounding,   TWideOperation::Negation,     TWideOperation::Magnitude,
    TWideOperation::Scaling,    TWideOperation::Fraction,     TWideOperation::ToDouble,
    TWideOperation::FromDouble, TWideOperation::TruncToInt64, TWideOperation::RoundToInt64,
    TWideOperation::FromInt64,  TWideOperation::Ordering,
};

// gtest's printer of the operands.
inline void PrintTo(const TWideParts& Parts, std::ostream* Out) {
  *Out << (Parts.Negative ? "-" : "+") << std::hex << "field 0x" << Parts.ExponentField
       << " significand 0x" << Parts.Significand << std::dec;
}

inline const char* WideOperationName(TWideOperation Operation) {
  constexpr std::array kNames = {
      "sum",         "difference",     "product",        "quotient",   "square root", "truncation",
      "rounding",    "negation",       "magnitude",      "scaling",    "fraction",    "to double",
      "from double", "trunc to int64", "round to int64", "from int64", "ordering"};
  return kNames[static_cast<size_t>(Operation)];
}

// What an operation gives: a wide value, a double's bits or an integer, or
// both (Fraction's exponent). Every NaN is written as the default NaN, and
// every double NaN as one bit pattern: a NaN's sign and payload carry no
// meaning.
struct TWideOutcome {
  TWideParts Value;
  bool HasInteger = false;
  int64_t Integer = 0;

  friend bool operator==(const TWideOutcome&, const TWideOutcome&) = default;
  friend std::ostream& operator<<(std::ostream& Out, const TWideOutcome& Outcome) {
    Out << (Outcome.Value.Negative ? "-" : "+") << std::hex << "field 0x"
        << Outcome.Value.ExponentField << " significand 0x" << Outcome.Value.Significand;
    if (Outcome.HasInteger) Out << " integer 0x" << Outcome.Integer;
    return Out << std::dec;
  }
};

// The scale of Scaling, from the second operand's bits: mostly small, now
// and then across the whole range and beyond.
inline int WideScaleOf(const TWideParts& B) {
  return static_cast<int16_t>(B.Significand) >> (B.ExponentField % 16);
}

namespace wide_operations_detail {

inline TWideOutcome ValueOutcome(const TWideParts& Parts) {
  return {IsNanParts(Parts) ? kWideDefaultNan : Parts};
}

inline TWideOutcome IntegerOutcome(std::optional<int64_t> Integer) {
  TWideOutcome outcome;
  outcome.HasInteger = Integer.has_value();
  outcome.Integer = Integer.value_or(0);
  return outcome;
}

inline TWideOutcome DoubleOutcome(double Value) {
  const uint64_t bits = Value != Value ? 0x7FF8000000000000ULL : std::bit_cast<uint64_t>(Value);
  return IntegerOutcome(static_cast<int64_t>(bits));
}

inline int64_t OrderingCode(std::partial_ordering Order) {
  if (Order == std::partial_ordering::less) return -1;
  if (Order == std::partial_ordering::equivalent) return 0;
  if (Order == std::partial_ordering::greater) return 1;
  return 2;  // unordered
}

}  // namespace wide_operations_detail

// Operation on A (and B) computed by the form TNumber. FromDouble reads A's
// significand as a double's bits, FromInt64 as an integer.
template <typename TNumber>
TWideOutcome ApplyWide(TWideOperation Operation, const TWideParts& A, const TWideParts& B) {
  using namespace wide_operations_detail;
  const TNumber a = TNumber::FromParts(A);
  const TNumber b = TNumber::FromParts(B);
  switch (Operation) {
    case TWideOperation::Sum:
      return ValueOutcome((a + b).Parts());
    case TWideOperation::Difference:
      return ValueOutcome((a - b).Parts());
    case TWideOperation::Product:
      return ValueOutcome((a * b).Parts());
    case TWideOperation::Quotient:
      return ValueOutcome((a / b).Parts());
    case TWideOperation::SquareRoot:
      return ValueOutcome(Sqrt(a).Parts());
    case TWideOperation::Truncation:
      return ValueOutcome(Trunc(a).Parts());
    case TWideOperation::Rounding:
      return ValueOutcome(Round(a).Parts());
    case TWideOperation::Negation:
      return ValueOutcome((-a).Parts());
    case TWideOperation::Magnitude:
      return ValueOutcome(Abs(a).Parts());
    case TWideOperation::Scaling:
      return ValueOutcome(Ldexp(a, WideScaleOf(B)).Parts());
    case TWideOperation::Fraction: {
      int exponent = 0;
      TWideOutcome outcome = ValueOutcome(Frexp(a, &exponent).Parts());
      if (!IsNan(a) && !IsInf(a)) {
        outcome.HasInteger = true;
        outcome.Integer = exponent;
      }
      return outcome;
    }
    case TWideOperation::ToDouble:
      return DoubleOutcome(a.ToDouble());
    case TWideOperation::FromDouble:
      return ValueOutcome(TNumber(std::bit_cast<double>(A.Significand)).Parts());
    case TWideOperation::TruncToInt64:
      return IntegerOutcome(a.TruncToInt64());
    case TWideOperation::RoundToInt64:
      return IntegerOutcome(a.RoundToInt64());
    case TWideOperation::FromInt64:
      return ValueOutcome(TNumber::FromInt64(static_cast<int64_t>(A.Significand)).Parts());
    case TWideOperation::Ordering: {
      TWideOutcome outcome = IntegerOutcome(OrderingCode(a <=> b));
      // == and < must agree with <=>.
      outcome.Value.Negative = a == b;
      outcome.Value.ExponentField = a < b ? 1 : 0;
      return outcome;
    }
  }
  return {};
}

}  // namespace veltrane
