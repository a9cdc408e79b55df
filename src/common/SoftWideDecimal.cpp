// The software wide type's reading of decimal numbers: the exact quotient of
// two natural numbers, the digits and a power of ten, to 65 bits and a
// remainder, rounded once.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "common/BigNatural.h"
#include "common/DecimalNumberText.h"
#include "common/SoftWide.h"

namespace veltrane {

namespace {

using soft_wide::RoundToWide;
using soft_wide::TBigNatural;
using soft_wide::TExactBinary;
using soft_wide::TUint128;

// A midpoint between two wide values, or a wide value, written out in
// decimal has at most some 11,520 significant digits (the smallest
// subnormals'). Digits beyond the ones kept only say that the number lies
// above the digits kept, which is where such a point cannot lie: they are
// taken as a sticky bit.
constexpr size_t kMostDigitsKept = 11700;
// The power of ten of the leading digit: above the first the number
// overflows (the largest wide value is about 1.19e4932); below the second it
// is less than half the smallest subnormal (about 3.65e-4951) and reads as 0.
constexpr int64_t kLargestLeadingPower = 4932;
constexpr int64_t kSmallestLeadingPower = -4952;

TBigNatural NaturalOfDigits(std::string_view Digits) {
  TBigNatural natural;
  while (!Digits.empty()) {
    const size_t count = std::min<size_t>(Digits.size(), 9);
    uint32_t chunk = 0;
    uint32_t scale = 1;
    for (size_t i = 0; i < count; ++i) {
      chunk = chunk * 10 + static_cast<uint32_t>(Digits[i] - '0');
      scale *= 10;
    }
    natural.MultiplyAdd(scale, chunk);
    Digits.remove_prefix(count);
  }
  return natural;
}

// Digits * 10^Exponent when the digits fit 64 bits and the power of ten is
// small: an integer below 2^127, or the digits over 5^-Exponent (below
// 2^63) times 2^Exponent, one division of 128 bits by 64. Nothing otherwise.
std::optional<TExactBinary> ShortDecimalToBinary(bool Negative, std::string_view Digits,
                                                 int64_t Exponent) {
  constexpr size_t kMostShortDigits = 19;
  constexpr int64_t kLargestShortPower = 38;    // 10^38 < 2^127
  constexpr int64_t kSmallestShortPower = -27;  // 5^27 < 2^63
  if (Digits.size() > kMostShortDigits || Exponent < kSmallestShortPower ||
      Exponent + static_cast<int64_t>(Digits.size()) > kLargestShortPower) {
    return std::nullopt;
  }
  uint64_t digits = 0;
  for (const char c : Digits)
    digits = digits * 10 + static_cast<uint64_t>(c - '0');
  if (Exponent >= 0) {
    TUint128 whole = digits;
    for (int64_t i = 0; i < Exponent; ++i)
      whole *= 10;
    return TExactBinary{Negative, whole, 0, false};
  }
  uint64_t fivePower = 1;
  for (int64_t i = 0; i < -Exponent; ++i)
    fivePower *= 5;
  // The digits' top bit moved to bit 127: the quotient has at least 65 bits.
  const int shift = 128 - soft_wide::BitLength(digits);
  const TUint128 dividend = TUint128{digits} << shift;
  return TExactBinary{Negative, dividend / fivePower, static_cast<int32_t>(Exponent - shift),
                      dividend % fivePower != 0};
}

// Digits * 10^Exponent as a quotient of naturals, scaled by a power of two
// so that the quotient has 65 or 66 bits (or fewer, where its last unit is
// already below the smallest subnormal's), then divided bit by bit.
TExactBinary DecimalToBinary(bool Negative, std::string_view Digits, int64_t Exponent,
                             bool Sticky) {
  TBigNatural numerator = NaturalOfDigits(Digits);
  TBigNatural denominator(1);
  if (Exponent >= 0) {
    numerator.MultiplyByPowerOfTen(Exponent);
  } else {
    denominator.MultiplyByPowerOfTen(-Exponent);
  }
  constexpr int kQuotientBits = 66;
  const int64_t shift = std::min<int64_t>(
      kQuotientBits - 1 - numerator.BitLength() + denominator.BitLength(), 1 - kWideSubnormalUnit);
  if (shift >= 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  denominator.ShiftLeft(kQuotientBits - 1);
  TUint128 quotient = 0;
  for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
    if (numerator >= denominator) {
      numerator.Subtract(denominator);
      quotient |= TUint128{1} << bit;
    }
    denominator.ShiftRightOne();
  }
  return {Negative, quotient, static_cast<int32_t>(-shift), Sticky || !numerator.IsZero()};
}

}  // namespace

std::optional<TSoftWide> TSoftWide::ReadDecimal(std::string_view Text) {
  const std::optional<TDecimalNumberText> parts = SplitDecimalNumber(Text);
  if (!parts) return std::nullopt;
  std::string digits(parts->WholeDigits);
  digits += parts->FractionDigits;
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return FromParts({parts->Negative, 0, 0});
  const size_t last = digits.find_last_not_of('0');
  std::string_view significant = std::string_view(digits).substr(first, last + 1 - first);
  int64_t exponent = parts->Exponent - static_cast<int64_t>(parts->FractionDigits.size()) +
                     static_cast<int64_t>(digits.size() - 1 - last);
  const int64_t leadingPower = exponent + static_cast<int64_t>(significant.size()) - 1;
  if (leadingPower > kLargestLeadingPower) return FromParts(WideInfinityParts(parts->Negative));
  if (leadingPower < kSmallestLeadingPower) return FromParts({parts->Negative, 0, 0});
  if (const std::optional<TExactBinary> exact =
          ShortDecimalToBinary(parts->Negative, significant, exponent)) {
    return FromParts(RoundToWide(*exact));
  }
  const bool sticky = significant.size() > kMostDigitsKept;
  if (sticky) {
    exponent += static_cast<int64_t>(significant.size() - kMostDigitsKept);
    significant = significant.substr(0, kMostDigitsKept);
  }
  return FromParts(RoundToWide(DecimalToBinary(parts->Negative, significant, exponent, sticky)));
}

}  // namespace veltrane
