// The wide type computed by the processor: long double where it is the x87
// 80-bit format, whose + - * / and square root are correctly rounded to
// nearest with ties to even, as are its stores to double. See WideFormat.h
// for the values and WideInterface.h for what each operation promises.
#pragma once

#include "common/WideFormat.h"

#ifdef VELTRANE_HAS_HARD_WIDE

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/WideInterface.h"

namespace veltrane {

class THardWide {
 public:
  constexpr THardWide() = default;
  // Exact: every double is a wide value. Implicit, so that doubles mix in.
  constexpr THardWide(double Value) : value_(Value) {}  // NOLINT

  static constexpr THardWide FromLongDouble(long double Value) {
    THardWide wide;
    wide.value_ = Value;
    return wide;
  }
  static THardWide FromInt64(int64_t Value) {
    return FromLongDouble(static_cast<long double>(Value));
  }
  static THardWide FromParts(TWideParts Parts) {
    Parts = CanonicalParts(Parts);
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &Parts.Significand, sizeof Parts.Significand);
    const auto top = static_cast<uint16_t>(Parts.ExponentField | (Parts.Negative ? 0x8000 : 0));
    std::memcpy(bytes + sizeof Parts.Significand, &top, sizeof top);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return FromLongDouble(value);
  }
  static std::optional<THardWide> ReadDecimal(std::string_view Text);

  constexpr long double LongDouble() const { return value_; }
  TWideParts Parts() const {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value_, sizeof bytes);
    TWideParts parts;
    std::memcpy(&parts.Significand, bytes, sizeof parts.Significand);
    uint16_t top = 0;
    std::memcpy(&top, bytes + sizeof parts.Significand, sizeof top);
    parts.Negative = (top & 0x8000) != 0;
    parts.ExponentField = top & kWideMaxExponentField;
    return parts;
  }
  double ToDouble() const { return static_cast<double>(value_); }
  std::optional<int64_t> TruncToInt64() const {
    if (!(value_ > -0x1p63L - 1 && value_ < 0x1p63L)) return std::nullopt;
    return static_cast<int64_t>(value_);
  }
  std::optional<int64_t> RoundToInt64() const {
    // 2^63 - 1/2 is a tie that goes to the even 2^63, out of range.
    if (!(value_ >= -0x1p63L && value_ < 0x1p63L - 0.5L)) return std::nullopt;
    return std::llrint(value_);
  }

  friend THardWide operator+(THardWide A, THardWide B) {
    return FromLongDouble(A.value_ + B.value_);
  }
  friend THardWide operator-(THardWide A, THardWide B) {
    return FromLongDouble(A.value_ - B.value_);
  }
  friend THardWide operator*(THardWide A, THardWide B) {
    return FromLongDouble(A.value_ * B.value_);
  }
  // A division by zero is defined (an infinity, or NaN for 0/0), as every
  // operation of the type; it is written out, so that the sanitizers, which
  // take the processor's division by zero for a fault, never see one.
  friend THardWide operator/(THardWide A, THardWide B) {
    if (B.value_ == 0) return QuotientByZero(A, B);
    return FromLongDouble(A.value_ / B.value_);
  }
  friend constexpr THardWide operator-(THardWide A) { return FromLongDouble(-A.value_); }
  THardWide& operator+=(THardWide B) { return *this = *this + B; }
  THardWide& operator-=(THardWide B) { return *this = *this - B; }
  THardWide& operator*=(THardWide B) { return *this = *this * B; }
  THardWide& operator/=(THardWide B) { return *this = *this / B; }

  friend std::partial_ordering operator<=>(THardWide A, THardWide B) {
    return A.value_ <=> B.value_;
  }
  friend bool operator==(THardWide A, THardWide B) { return A.value_ == B.value_; }

  friend THardWide Sqrt(THardWide A) { return FromLongDouble(std::sqrt(A.value_)); }
  friend THardWide Trunc(THardWide A) { return FromLongDouble(std::trunc(A.value_)); }
  friend THardWide Round(THardWide A) { return FromLongDouble(std::round(A.value_)); }
  friend THardWide Frexp(THardWide A, int* Exponent) {
    *Exponent = 0;  // as the software form gives it for a NaN or an infinity
    return FromLongDouble(std::frexp(A.value_, Exponent));
  }
  friend THardWide Ldexp(THardWide A, int N) { return FromLongDouble(std::ldexp(A.value_, N)); }
  friend THardWide Abs(THardWide A) { return FromLongDouble(std::fabs(A.value_)); }
  friend bool IsNan(THardWide A) { return std::isnan(A.value_); }
  friend bool IsInf(THardWide A) { return std::isinf(A.value_); }
  friend bool SignBit(THardWide A) { return std::signbit(A.value_); }

 private:
  static THardWide QuotientByZero(THardWide A, THardWide B) {
    if (std::isnan(A.value_)) return FromLongDouble(A.value_ + A.value_);  // quiet
    if (A.value_ == 0) return FromParts(kWideDefaultNan);
    const bool negative = std::signbit(A.value_) != std::signbit(B.value_);
    return FromParts(WideInfinityParts(negative));
  }

  long double value_ = 0;
};

static_assert(WideNumber<THardWide>);

}  // namespace veltrane

#endif  // VELTRANE_HAS_HARD_WIDE
