// The wide type computed in software, with integer arithmetic only: the same
// bits as the x87 unit's long double gives on every operation, on any
// processor. See WideFormat.h for the values and WideInterface.h for what
// each operation promises.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/SoftWideRounding.h"
#include "common/WideFormat.h"
#include "common/WideInterface.h"

namespace veltrane {

class TSoftWide {
 public:
  constexpr TSoftWide() = default;
  // Exact: every double is a wide value. Implicit, so that doubles mix in.
  constexpr TSoftWide(double Value) : parts_(PartsOfDouble(Value)) {}  // NOLINT

  static constexpr TSoftWide FromParts(TWideParts Parts) {
    TSoftWide wide;
    wide.parts_ = CanonicalParts(Parts);
    return wide;
  }
  static TSoftWide FromInt64(int64_t Value);
  // The decimal number of Text (an optional sign, digits with at most one
  // point, an optional exponent of "e" or "E", a sign and digits; at least
  // one digit before the exponent) rounded to nearest; infinity beyond the
  // range, zero or a subnormal below it. No value when Text breaks that form.
  static std::optional<TSoftWide> ReadDecimal(std::string_view Text);

  constexpr TWideParts Parts() const { return parts_; }
  double ToDouble() const;
  std::optional<int64_t> TruncToInt64() const;
  std::optional<int64_t> RoundToInt64() const;

  friend TSoftWide operator+(TSoftWide A, TSoftWide B);
  friend TSoftWide operator-(TSoftWide A, TSoftWide B);
  friend TSoftWide operator*(TSoftWide A, TSoftWide B);
  friend TSoftWide operator/(TSoftWide A, TSoftWide B);
  friend constexpr TSoftWide operator-(TSoftWide A) {
    A.parts_.Negative = !A.parts_.Negative;
    return A;
  }
  TSoftWide& operator+=(TSoftWide B) { return *this = *this + B; }
  TSoftWide& operator-=(TSoftWide B) { return *this = *this - B; }
  TSoftWide& operator*=(TSoftWide B) { return *this = *this * B; }
  TSoftWide& operator/=(TSoftWide B) { return *this = *this / B; }

  friend std::partial_ordering operator<=>(TSoftWide A, TSoftWide B);
  friend bool operator==(TSoftWide A, TSoftWide B) { return (A <=> B) == 0; }

  friend TSoftWide Sqrt(TSoftWide A);
  friend TSoftWide Trunc(TSoftWide A);
  friend TSoftWide Round(TSoftWide A);
  friend TSoftWide Frexp(TSoftWide A, int* Exponent);
  friend TSoftWide Ldexp(TSoftWide A, int N);
  friend constexpr TSoftWide Abs(TSoftWide A) {
    A.parts_.Negative = false;
    return A;
  }
  friend constexpr bool IsNan(TSoftWide A) { return IsNanParts(A.parts_); }
  friend constexpr bool IsInf(TSoftWide A) { return IsInfinityParts(A.parts_); }
  friend constexpr bool SignBit(TSoftWide A) { return A.parts_.Negative; }

 private:
  static constexpr TWideParts PartsOfDouble(double Value) {
    const auto bits = std::bit_cast<uint64_t>(Value);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<int32_t>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
      if (fraction == 0) return WideInfinityParts(negative);
      // A NaN keeps its payload and is quiet, as the x87 unit loads it.
      return {negative, kWideMaxExponentField, kWideIntegerBit | kWideQuietBit | fraction << 11};
    }
    if (field == 0) return soft_wide::RoundToWide({negative, fraction, -1074, false});
    return soft_wide::RoundToWide({negative, fraction | uint64_t{1} << 52, field - 1075, false});
  }

  TWideParts parts_;
};

static_assert(WideNumber<TSoftWide>);

}  // namespace veltrane
