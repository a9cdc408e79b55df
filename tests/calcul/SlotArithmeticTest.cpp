// The operators' arithmetic takes a shortcut past the wide arithmetic that
// defines it; the shortcut must give every bit and fault the wide path gives,
// above all where the double rounding of the wide path matters: exact results
// near a midpoint between two doubles.
#include "calcul/SlotArithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace veltrane {
namespace {

struct TOperation {
  const char* Name;
  double (*Fast)(double, double);
  double (*Wide)(double, double);
};

const TOperation kOperations[] = {
    {"product", SlotProduct, WideProduct},
    {"quotient", SlotQuotient, WideQuotient},
    {"sum", SlotSum, WideSum},
    {"difference", SlotDifference, WideDifference},
};

// The outcome of one operation: the result's bits, or the fault.
struct TResult {
  uint64_t Bits = 0;
  int Fault = -1;
  bool operator==(const TResult&) const = default;
};

TResult Outcome(double (*Operation)(double, double), double A, double B) {
  try {
    return {std::bit_cast<uint64_t>(Operation(A, B)), -1};
  } catch (const EFloatError& fault) {
    return {0, static_cast<int>(fault.Fault())};
  }
}

int CountDisagreements(const TOperation& Operation, double A, double B) {
  if (Operation.Fast == SlotQuotient && IsRefusedDivisor(B)) return 0;
  if (Outcome(Operation.Fast, A, B) == Outcome(Operation.Wide, A, B)) return 0;
  ADD_FAILURE() << Operation.Name << " of " << std::hexfloat << A << " and " << B;
  return 1;
}

// A finite double from random bits, its exponent drawn from the whole range
// or from near 1.
double RandomDouble(std::mt19937_64& Random) {
  uint64_t bits = Random();
  if (Random() % 2 == 0)
    bits = (bits & 0x800FFFFFFFFFFFFFULL) | ((1023 + Random() % 64 - 32) << 52);
  if ((bits >> 52 & 0x7FF) == 0x7FF) bits ^= uint64_t{1} << 62;
  return std::bit_cast<double>(bits);
}

TEST(SlotArithmeticTest, ShortcutGivesTheWideResultOnRandomOperands) {
  std::mt19937_64 random(77);
  int disagreements = 0;
  for (int i = 0; i < 200000 && disagreements < 10; ++i) {
    const double a = RandomDouble(random);
    const double b = RandomDouble(random);
    for (const TOperation& operation : kOperations)
      disagreements += CountDisagreements(operation, a, b);
  }
}

// Operands whose exact result lies at or just beside a midpoint between two
// doubles, where rounding to 64 bits first decides the last bit.
TEST(SlotArithmeticTest, ShortcutGivesTheWideResultNearMidpoints) {
  std::mt19937_64 random(78);
  int disagreements = 0;
  for (int i = 0; i < 100000 && disagreements < 10; ++i) {
    const double a = 1 + static_cast<double>(random() >> 12) * 0x1p-52;
    // Sums: b is half a unit of a, nudged by a few 64-bit units or less.
    const int64_t nudge = static_cast<int64_t>(random() % 9) - 4;
    const double shift = random() % 2 ? 0x1p-64 : 0x1p-75;
    const double half = 0x1p-53 + static_cast<double>(nudge) * shift;
    disagreements += CountDisagreements(kOperations[2], a, half);
    disagreements += CountDisagreements(kOperations[2], a, -half);
    disagreements += CountDisagreements(kOperations[3], a, half);
    // Exact ties where the sum reaches the next binade: 4 plus a number
    // in [1, 2) whose last bit is set.
    const double odd = std::bit_cast<double>(std::bit_cast<uint64_t>(a) | 1);
    disagreements += CountDisagreements(kOperations[2], 4, odd);
    disagreements += CountDisagreements(kOperations[3], -4, odd);
    disagreements += CountDisagreements(kOperations[3], odd, -4);
    // Products: b chosen so that the low 53 bits of the 106-bit product of
    // the two significands are 2^52 plus a small amount.
    const uint64_t ma =
        (std::bit_cast<uint64_t>(a) & 0x000FFFFFFFFFFFFFULL) | (uint64_t{1} << 52) | 1;
    uint64_t inverse = ma;  // Newton steps to the inverse of ma modulo 2^64
    for (int step = 0; step < 6; ++step)
      inverse *= 2 - ma * inverse;
    // One time in eight the product is an exact tie.
    const uint64_t small = random() % 8 == 0 ? 0
                           : random() % 2    ? random() % 4096
                                             : uint64_t{1} << (random() % 12 + 30);
    const uint64_t wanted = (uint64_t{1} << 52) + (random() % 2 ? small : 0 - small);
    const uint64_t mb = ((wanted * inverse) & ((uint64_t{1} << 53) - 1)) | (uint64_t{1} << 52);
    const double fa = static_cast<double>(ma) * 0x1p-52;
    const double fb = static_cast<double>(mb) * 0x1p-52;
    disagreements += CountDisagreements(kOperations[0], fa, fb);
    disagreements += CountDisagreements(kOperations[1], fa * fb, fb);
    disagreements += CountDisagreements(kOperations[1], WideProduct(fa, fb), fa);
  }
}

// Zeros, subnormals, the edges of the double range and overflow: the wide
// path decides these, with its faults.
TEST(SlotArithmeticTest, ShortcutGivesTheWideResultAtTheEdgesOfTheRange) {
  const double values[] = {0.0,      -0.0,     4.9e-324, -2.2e-308, 1e-300,
                           0x1p-895, 0x1p-896, 0x1p897,  0x1p898,   1e300,
                           1.7e308,  -1.7e308, 1,        -1,        0.5,
                           3,        1e-20,    1e20,     0x1p-60,   1.0000000000000002};
  int disagreements = 0;
  for (const double a : values)
    for (const double b : values)
      for (const TOperation& operation : kOperations)
        disagreements += CountDisagreements(operation, a, b);
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
}  // namespace veltrane
