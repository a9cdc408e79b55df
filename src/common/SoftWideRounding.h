// The one rounding every operation of the software wide type ends in: an
// exact binary value, given as a 128-bit integer times a power of two and a
// sticky flag for what lies below it, rounded to nearest with ties to even
// into a binary format of a given precision and range (the wide format
// itself, or a double), with that format's subnormals and overflow to
// infinity.
//
// A correctly rounded function computes its value to some 128 bits and a
// sticky flag and hands it here: the result is then the format's nearest
// value, as the processor's own operations give it.
//
// The arithmetic is on unsigned __int128, which gcc and clang give on every
// 64-bit target and on WebAssembly.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "common/WideFormat.h"

namespace veltrane::soft_wide {

using TUint128 = unsigned __int128;

// The number of bits of X up to its highest set one; 0 for 0.
constexpr int BitLength(TUint128 X) {
  const auto high = static_cast<uint64_t>(X >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<uint64_t>(X));
}

// The value Significand * 2^Exponent exactly, or, when Sticky, a value
// strictly between that and (Significand + 1) * 2^Exponent. A sticky value
// must lose at least one bit in the rounding: Significand holds at least one
// bit more than the format's precision, or lies below the format's
// subnormal unit.
struct TExactBinary {
  bool Negative = false;
  TUint128 Significand = 0;
  int32_t Exponent = 0;
  bool Sticky = false;
};

// A binary format: its significand's bits, and the exponents of the last
// unit of its subnormals and of its largest finite values.
struct TBinaryFormat {
  int Precision;
  int32_t MinUnit;
  int32_t MaxUnit;
};

inline constexpr TBinaryFormat kWideBinary{kWideSignificandBits, kWideSubnormalUnit,
                                           kWideMaxExponentField - 1 + kWideUnitOffset};
inline constexpr TBinaryFormat kDoubleBinary{53, -1074, 2046 - 1075};

// Value rounded: Significand * 2^Unit with Significand < 2^Precision, or an
// overflow beyond the largest finite value.
struct TRoundedBinary {
  uint64_t Significand = 0;
  int32_t Unit = 0;
  bool Overflow = false;
};

// Rounds half a unit up when what is lost is more than half, and to the even
// neighbour when it is exactly half.
constexpr TRoundedBinary RoundBinary(const TExactBinary& Value, const TBinaryFormat& Format) {
  if (Value.Significand == 0) return {0, Format.MinUnit, false};
  const int length = BitLength(Value.Significand);
  const int32_t unit = std::max(Value.Exponent + length - Format.Precision, Format.MinUnit);
  const int32_t shift = unit - Value.Exponent;
  TUint128 kept = 0;
  if (shift <= 0) {
    kept = Value.Significand << -shift;  // exact: it has at most Precision bits
  } else if (shift <= 128) {
    const TUint128 lost =
        shift == 128 ? Value.Significand : Value.Significand & ((TUint128{1} << shift) - 1);
    const TUint128 half = TUint128{1} << (shift - 1);
    kept = shift == 128 ? 0 : Value.Significand >> shift;
    if (lost > half || (lost == half && (Value.Sticky || (kept & 1) != 0))) ++kept;
  }  // beyond 128 bits the whole value is below half a unit: zero
  TRoundedBinary rounded{static_cast<uint64_t>(kept), unit, false};
  if (kept == TUint128{1} << Format.Precision) {
    rounded.Significand = static_cast<uint64_t>(kept >> 1);
    ++rounded.Unit;
  }
  rounded.Overflow = rounded.Unit > Format.MaxUnit;
  return rounded;
}

// The wide value nearest to Value.
constexpr TWideParts RoundToWide(const TExactBinary& Value) {
  const TRoundedBinary rounded = RoundBinary(Value, kWideBinary);
  if (rounded.Overflow) return WideInfinityParts(Value.Negative);
  if (rounded.Significand < kWideIntegerBit) return {Value.Negative, 0, rounded.Significand};
  return {Value.Negative, static_cast<uint16_t>(rounded.Unit - kWideUnitOffset),
          rounded.Significand};
}

// The bits of the double nearest to Value.
constexpr uint64_t RoundToDoubleBits(const TExactBinary& Value) {
  constexpr uint64_t kHiddenBit = uint64_t{1} << 52;
  const uint64_t sign = Value.Negative ? uint64_t{1} << 63 : 0;
  const TRoundedBinary rounded = RoundBinary(Value, kDoubleBinary);
  if (rounded.Overflow) return sign | uint64_t{0x7FF} << 52;
  if (rounded.Significand < kHiddenBit) return sign | rounded.Significand;
  const int32_t field = rounded.Unit + 1075;
  return sign | static_cast<uint64_t>(field) << 52 | (rounded.Significand - kHiddenBit);
}

}  // namespace veltrane::soft_wide
