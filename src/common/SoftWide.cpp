#include "common/SoftWide.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

namespace veltrane {

namespace {

using soft_wide::RoundToDoubleBits;
using soft_wide::RoundToWide;
using soft_wide::TExactBinary;
using soft_wide::TUint128;

// A finite value as Significand * 2^Exponent.
struct TUnpacked {
  bool Negative = false;
  uint64_t Significand = 0;
  int32_t Exponent = 0;
};

TUnpacked Unpack(const TWideParts& Parts) {
  const int32_t exponent =
      Parts.ExponentField == 0 ? kWideSubnormalUnit : Parts.ExponentField + kWideUnitOffset;
  return {Parts.Negative, Parts.Significand, exponent};
}

// The same value with the significand's leading bit at bit 63 (not zero).
TUnpacked Normalized(TUnpacked Value) {
  const int zeros = std::countl_zero(Value.Significand);
  Value.Significand <<= zeros;
  Value.Exponent -= zeros;
  return Value;
}

bool IsZeroParts(const TWideParts& Parts) {
  return Parts.ExponentField == 0 && Parts.Significand == 0;
}

constexpr TWideParts ZeroParts(bool Negative) {
  return {Negative, 0, 0};
}

// A NaN operand comes out quiet; of two, the first.
TWideParts QuietNan(const TWideParts& A, const TWideParts& B) {
  TWideParts nan = IsNanParts(A) ? A : B;
  nan.Significand |= kWideQuietBit;
  return nan;
}

// X shifted right by Count, with any bit shifted out kept in the lowest bit:
// the result stays odd, so that it never sits on a rounding boundary of the
// coarser units that the rounding then keeps.
TUint128 ShiftRightSticky(TUint128 X, int32_t Count) {
  if (Count >= 128) return X != 0 ? 1 : 0;
  const TUint128 lost = X & ((TUint128{1} << Count) - 1);
  return (X >> Count) | (lost != 0 ? 1 : 0);
}

// The sum of two finite, non-zero values. Both significands sit 62 bits up,
// so that the sum fits and any bit the alignment drops is far below the
// unit the rounding keeps.
TWideParts AddFinite(TUnpacked A, TUnpacked B) {
  constexpr int kGuard = 62;
  if (A.Exponent < B.Exponent) std::swap(A, B);
  const TUint128 large = TUint128{A.Significand} << kGuard;
  const TUint128 small =
      ShiftRightSticky(TUint128{B.Significand} << kGuard, A.Exponent - B.Exponent);
  const int32_t exponent = A.Exponent - kGuard;
  if (A.Negative == B.Negative) return RoundToWide({A.Negative, large + small, exponent, false});
  // Exact cancellation gives +0 when rounding to nearest.
  if (large == small) return ZeroParts(false);
  if (large > small) return RoundToWide({A.Negative, large - small, exponent, false});
  return RoundToWide({B.Negative, small - large, exponent, false});
}

TWideParts Add(const TWideParts& A, const TWideParts& B) {
  if (IsNanParts(A) || IsNanParts(B)) return QuietNan(A, B);
  if (IsInfinityParts(A)) {
    if (IsInfinityParts(B) && A.Negative != B.Negative) return kWideDefaultNan;
    return A;
  }
  if (IsInfinityParts(B)) return B;
  if (IsZeroParts(A) && IsZeroParts(B)) return ZeroParts(A.Negative && B.Negative);
  if (IsZeroParts(A)) return B;
  if (IsZeroParts(B)) return A;
  return AddFinite(Unpack(A), Unpack(B));
}

TWideParts Multiply(const TWideParts& A, const TWideParts& B) {
  if (IsNanParts(A) || IsNanParts(B)) return QuietNan(A, B);
  const bool negative = A.Negative != B.Negative;
  if (IsInfinityParts(A) || IsInfinityParts(B)) {
    if (IsZeroParts(A) || IsZeroParts(B)) return kWideDefaultNan;
    return WideInfinityParts(negative);
  }
  const TUnpacked a = Unpack(A);
  const TUnpacked b = Unpack(B);
  return RoundToWide(
      {negative, TUint128{a.Significand} * b.Significand, a.Exponent + b.Exponent, false});
}

// Of two finite, non-zero values. The quotient of the normalised
// significands, 65 or 66 bits, and whether a remainder is left.
TWideParts DivideFinite(bool Negative, TUnpacked A, TUnpacked B) {
  A = Normalized(A);
  B = Normalized(B);
  const TUint128 dividend = TUint128{A.Significand} << 64;
  TUint128 quotient = dividend / B.Significand;
  TUint128 remainder = dividend % B.Significand;
  quotient <<= 1;
  remainder <<= 1;
  if (remainder >= B.Significand) {
    remainder -= B.Significand;
    quotient |= 1;
  }
  return RoundToWide({Negative, quotient, A.Exponent - B.Exponent - 65, remainder != 0});
}

TWideParts Divide(const TWideParts& A, const TWideParts& B) {
  if (IsNanParts(A) || IsNanParts(B)) return QuietNan(A, B);
  const bool negative = A.Negative != B.Negative;
  if (IsInfinityParts(A)) {
    return IsInfinityParts(B) ? kWideDefaultNan : WideInfinityParts(negative);
  }
  if (IsInfinityParts(B)) return ZeroParts(negative);
  if (IsZeroParts(B)) return IsZeroParts(A) ? kWideDefaultNan : WideInfinityParts(negative);
  if (IsZeroParts(A)) return ZeroParts(negative);
  return DivideFinite(negative, Unpack(A), Unpack(B));
}

// The integer square root of a Radicand of 127 or 128 bits, and what is left
// over. The root of its top 64 bits, bit by bit, gives 32 bits of the root;
// from just above the true root, Newton's steps come down to it, and the
// first step that does not come down ends them.
struct TIntegerRoot {
  TUint128 Root = 0;
  TUint128 Remainder = 0;
};

uint64_t SquareRootOf64(uint64_t Radicand) {
  uint64_t root = 0;
  for (uint64_t bit = uint64_t{1} << 62; bit != 0; bit >>= 2) {
    if (Radicand >= root + bit) {
      Radicand -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return root;
}

TIntegerRoot IntegerSquareRoot(TUint128 Radicand) {
  TUint128 root = (TUint128{SquareRootOf64(static_cast<uint64_t>(Radicand >> 64))} + 1) << 32;
  for (;;) {
    const TUint128 next = (root + Radicand / root) >> 1;
    if (next >= root) break;
    root = next;
  }
  return {root, Radicand - root * root};
}

// The root of a finite positive value: the radicand is the significand
// moved up to 127 or 128 bits so that the power of two left is even, and
// its 64-bit integer root r with remainder R rounds up exactly when the
// true root is at least r + 1/2, that is when R > r (the true root of an
// integer is never a half). Twice the root, with that half as its last
// bit, goes to the rounding.
TWideParts SquareRootFinite(TUnpacked A) {
  A = Normalized(A);
  const int shift = ((A.Exponent - 63) & 1) == 0 ? 63 : 64;
  const TIntegerRoot root = IntegerSquareRoot(TUint128{A.Significand} << shift);
  const TUint128 doubled = 2 * root.Root + (root.Remainder > root.Root ? 1 : 0);
  return RoundToWide({false, doubled, (A.Exponent - shift) / 2 - 1, root.Remainder != 0});
}

// Value's whole part as Significand * 2^0 and the part below it, compared
// to a half: rounding to an integer.
struct TWholePart {
  TUint128 Whole = 0;
  int Fraction = 0;  // the part below the whole: -1 below a half, 0 a half, 1 above
};

TWholePart SplitWhole(const TUnpacked& Value) {
  if (Value.Exponent >= 0) return {TUint128{Value.Significand} << Value.Exponent, -1};
  const int32_t shift = -Value.Exponent;
  if (shift > 64) return {0, -1};  // below 2^64 * 2^-65
  const TUint128 significand = Value.Significand;
  const TUint128 lost = significand & ((TUint128{1} << shift) - 1);
  const TUint128 half = TUint128{1} << (shift - 1);
  return {significand >> shift, lost < half ? -1 : (lost == half ? 0 : 1)};
}

std::optional<int64_t> ToInt64(bool Negative, TUint128 Magnitude) {
  constexpr TUint128 kLimit = TUint128{1} << 63;
  if (Magnitude > kLimit || (Magnitude == kLimit && !Negative)) return std::nullopt;
  const auto magnitude = static_cast<uint64_t>(Magnitude);
  // Two's complement of the magnitude: defined for 2^63 too.
  return Negative ? static_cast<int64_t>(~magnitude + 1) : static_cast<int64_t>(magnitude);
}

}  // namespace

TSoftWide TSoftWide::FromInt64(int64_t Value) {
  const bool negative = Value < 0;
  const uint64_t magnitude =
      negative ? ~static_cast<uint64_t>(Value) + 1 : static_cast<uint64_t>(Value);
  return FromParts(RoundToWide({negative, magnitude, 0, false}));
}

double TSoftWide::ToDouble() const {
  if (IsNanParts(parts_)) {
    // Quiet, the payload's top bits kept, as the x87 unit stores it.
    const uint64_t bits = (parts_.Negative ? uint64_t{1} << 63 : 0) | uint64_t{0x7FF} << 52 |
                          uint64_t{1} << 51 |
                          ((parts_.Significand >> 11) & ((uint64_t{1} << 52) - 1));
    return std::bit_cast<double>(bits);
  }
  if (IsInfinityParts(parts_)) {
    return parts_.Negative ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
  }
  const TUnpacked value = Unpack(parts_);
  return std::bit_cast<double>(
      RoundToDoubleBits({value.Negative, value.Significand, value.Exponent, false}));
}

std::optional<int64_t> TSoftWide::TruncToInt64() const {
  if (parts_.ExponentField == kWideMaxExponentField) return std::nullopt;
  const TUnpacked value = Unpack(parts_);
  if (value.Exponent >= 64) return std::nullopt;
  return ToInt64(value.Negative, SplitWhole(value).Whole);
}

std::optional<int64_t> TSoftWide::RoundToInt64() const {
  if (parts_.ExponentField == kWideMaxExponentField) return std::nullopt;
  const TUnpacked value = Unpack(parts_);
  if (value.Exponent >= 64) return std::nullopt;
  const TWholePart split = SplitWhole(value);
  const bool up = split.Fraction > 0 || (split.Fraction == 0 && (split.Whole & 1) != 0);
  return ToInt64(value.Negative, split.Whole + (up ? 1 : 0));
}

TSoftWide operator+(TSoftWide A, TSoftWide B) {
  return TSoftWide::FromParts(Add(A.parts_, B.parts_));
}

TSoftWide operator-(TSoftWide A, TSoftWide B) {
  return TSoftWide::FromParts(Add(A.parts_, (-B).parts_));
}

TSoftWide operator*(TSoftWide A, TSoftWide B) {
  return TSoftWide::FromParts(Multiply(A.parts_, B.parts_));
}

TSoftWide operator/(TSoftWide A, TSoftWide B) {
  return TSoftWide::FromParts(Divide(A.parts_, B.parts_));
}

std::partial_ordering operator<=>(TSoftWide A, TSoftWide B) {
  const TWideParts& a = A.parts_;
  const TWideParts& b = B.parts_;
  if (IsNanParts(a) || IsNanParts(b)) return std::partial_ordering::unordered;
  if (IsZeroParts(a) && IsZeroParts(b)) return std::partial_ordering::equivalent;
  if (a.Negative != b.Negative) {
    return a.Negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Canonical encodings order their magnitudes as (field, significand) do.
  const auto magnitude = [](const TWideParts& Parts) {
    return (TUint128{Parts.ExponentField} << 64) | Parts.Significand;
  };
  const std::partial_ordering order = magnitude(a) <=> magnitude(b);
  return a.Negative ? 0 <=> order : order;
}

TSoftWide Sqrt(TSoftWide A) {
  const TWideParts& a = A.parts_;
  if (IsNanParts(a)) return TSoftWide::FromParts(QuietNan(a, a));
  if (IsZeroParts(a)) return A;
  if (a.Negative) return TSoftWide::FromParts(kWideDefaultNan);
  if (IsInfinityParts(a)) return A;
  return TSoftWide::FromParts(SquareRootFinite(Unpack(a)));
}

TSoftWide Trunc(TSoftWide A) {
  const TWideParts& a = A.parts_;
  if (IsNanParts(a)) return TSoftWide::FromParts(QuietNan(a, a));
  if (a.ExponentField == kWideMaxExponentField) return A;
  const TUnpacked value = Unpack(a);
  if (value.Exponent >= 0) return A;
  return TSoftWide::FromParts(RoundToWide({value.Negative, SplitWhole(value).Whole, 0, false}));
}

TSoftWide Round(TSoftWide A) {
  const TWideParts& a = A.parts_;
  if (IsNanParts(a)) return TSoftWide::FromParts(QuietNan(a, a));
  if (a.ExponentField == kWideMaxExponentField) return A;
  const TUnpacked value = Unpack(a);
  if (value.Exponent >= 0) return A;
  const TWholePart split = SplitWhole(value);
  const TUint128 whole = split.Whole + (split.Fraction >= 0 ? 1 : 0);
  return TSoftWide::FromParts(RoundToWide({value.Negative, whole, 0, false}));
}

TSoftWide Frexp(TSoftWide A, int* Exponent) {
  const TWideParts& a = A.parts_;
  *Exponent = 0;
  if (IsNanParts(a)) return TSoftWide::FromParts(QuietNan(a, a));
  if (a.ExponentField == kWideMaxExponentField || IsZeroParts(a)) return A;
  const TUnpacked value = Normalized(Unpack(a));
  *Exponent = value.Exponent + kWideSignificandBits;
  // The significand over 2^64: field 16382, in [1/2, 1).
  return TSoftWide::FromParts({value.Negative,
                               static_cast<uint16_t>(-kWideSignificandBits - kWideUnitOffset),
                               value.Significand});
}

TSoftWide Ldexp(TSoftWide A, int N) {
  const TWideParts& a = A.parts_;
  if (IsNanParts(a)) return TSoftWide::FromParts(QuietNan(a, a));
  if (a.ExponentField == kWideMaxExponentField || IsZeroParts(a)) return A;
  // Beyond this any finite value overflows or comes to zero.
  constexpr int kFarScale = 1 << 16;
  const int32_t scale = N > kFarScale ? kFarScale : (N < -kFarScale ? -kFarScale : N);
  const TUnpacked value = Unpack(a);
  return TSoftWide::FromParts(
      RoundToWide({value.Negative, value.Significand, value.Exponent + scale, false}));
}

}  // namespace veltrane
