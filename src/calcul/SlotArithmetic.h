// The arithmetic of the operators between slots: each operation works on the
// two doubles widened to a 64-bit significand and stores a double, so the
// exact result is rounded twice, to 64 bits and then to 53. The Wide
// operations do exactly that and are what group reduction computes with.
//
// The replay of a translated formula uses the Slot operations, which give the
// same bits faster. The double operations of the processor round once. Both
// roundings give the same double unless the exact result lies within half a
// 64-bit unit of a midpoint between two doubles, so a Slot operation first
// computes the once rounded double together with its exact error, and takes
// the Wide path only when that error comes near half a unit in the last
// place, or when the values are so large or small that the error would not be
// exact (the Wide path also raises the faults).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/FloatError.h"

namespace veltrane {

// A quotient whose divisor is this small or smaller is refused.
inline constexpr long double kSmallestDivisor = 1e-12L;

inline bool IsRefusedDivisor(double Divisor) {
  return std::fabs(Divisor) <= kSmallestDivisor;
}

// The definitions: the wide operation stored as a double.
inline double WideProduct(double A, double B) {
  return StoreDouble(static_cast<long double>(A) * static_cast<long double>(B));
}
inline double WideQuotient(double A, double B) {
  return StoreDouble(static_cast<long double>(A) / static_cast<long double>(B));
}
inline double WideSum(double A, double B) {
  return StoreDouble(static_cast<long double>(A) + static_cast<long double>(B));
}
inline double WideDifference(double A, double B) {
  return StoreDouble(static_cast<long double>(A) - static_cast<long double>(B));
}

namespace slot_detail {

inline uint64_t MagnitudeBits(double X) {
  uint64_t bits;
  std::memcpy(&bits, &X, sizeof bits);
  return bits & 0x7FFFFFFFFFFFFFFFULL;
}

// Between 2^-895 and 2^897: far from the subnormals and from overflow, so
// that the error terms below are exact.
inline bool InSafeRange(double X) {
  const uint64_t exponent = MagnitudeBits(X) >> 52;
  return exponent >= 128 && exponent <= 1920;
}

// Whether x = Rounded + Error, where Rounded is x rounded once to a double,
// lies farther than a 64-bit unit from the midpoint on Error's side, so that
// rounding x to 64 bits first cannot move it onto or across that midpoint.
// Rounded must be in the safe range; at a power of two the spacing changes,
// and the wide path decides.
//
// When Error is exact, x exactly at the midpoint is clear too: it has 54
// significant bits, so the wide operation holds it exactly and rounds it
// once, to even, as the processor does. (The sum of a number in [1, 2) and 4
// is such a tie half the time.)
inline bool ClearOfMidpoint(double Rounded, double Error, bool ErrorIsExact) {
  if (Error == 0) return true;
  const uint64_t bits = MagnitudeBits(Rounded);
  if ((bits & 0x000FFFFFFFFFFFFFULL) == 0) return false;
  const uint64_t halfUnitBits = ((bits >> 52) - 53) << 52;
  double halfUnit;
  std::memcpy(&halfUnit, &halfUnitBits, sizeof halfUnit);
  const double distance = std::fabs(std::fabs(Error) - halfUnit);
  return distance > halfUnit * 0x1p-10 || (ErrorIsExact && distance == 0);
}

// The error of A + B rounded once, exactly (no overflow assumed).
inline double SumError(double A, double B, double Sum) {
  const double bPart = Sum - A;
  return (A - (Sum - bPart)) + (B - bPart);
}

// The error of A * B rounded once, exactly, for factors and product in the
// safe range: the fused multiply-add rounds only its final sum, which is
// representable. Where the processor has the instruction and the caller is
// compiled for it, this is that one instruction; otherwise the library's
// exact emulation.
inline double ProductError(double A, double B, double Product) {
  return std::fma(A, B, -Product);
}

}  // namespace slot_detail

inline double SlotProduct(double A, double B) {
  using namespace slot_detail;
  const double product = A * B;
  if (InSafeRange(A) && InSafeRange(B) && InSafeRange(product) &&
      ClearOfMidpoint(product, ProductError(A, B, product), true)) {
    return product;
  }
  return WideProduct(A, B);
}

// The divisor has passed IsRefusedDivisor, so it is never 0. The exact
// quotient is Quotient + Remainder / B; the remainder, A minus Quotient times
// B in one fused operation, is exact (it is representable), its quotient
// by B carries a relative error far below the margin of ClearOfMidpoint, but
// is not exact: it cannot tell a tie from a result beside one.
inline double SlotQuotient(double A, double B) {
  using namespace slot_detail;
  const double quotient = A / B;
  if (InSafeRange(A) && InSafeRange(B) && InSafeRange(quotient)) {
    const double remainder = std::fma(-quotient, B, A);
    if (ClearOfMidpoint(quotient, remainder / B, false)) return quotient;
  }
  return WideQuotient(A, B);
}

inline double SlotSum(double A, double B) {
  using namespace slot_detail;
  const double sum = A + B;
  if (InSafeRange(sum) && ClearOfMidpoint(sum, SumError(A, B, sum), true)) return sum;
  return WideSum(A, B);
}

inline double SlotDifference(double A, double B) {
  using namespace slot_detail;
  const double difference = A - B;
  if (InSafeRange(difference) && ClearOfMidpoint(difference, SumError(A, -B, difference), true)) {
    return difference;
  }
  return WideDifference(A, B);
}

inline double SlotNegation(double A) {
  return -A;
}

}  // namespace veltrane
