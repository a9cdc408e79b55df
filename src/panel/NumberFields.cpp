#include "panel/NumberFields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "calcul/NumberText.h"
#include "common/FloatError.h"

namespace veltrane {

namespace {

// The limit fields hold 40 significant bits: the leading one and 39 after it.
constexpr int kLimitBits = 40;
// Below this magnitude a limit reads as 0; from the second one on it overflows.
constexpr long double kSmallestLimit = 0x1p-128L;
constexpr long double kLimitOverflow = 0x1p127L;

// Rounds to kLimitBits significant bits, halves away from zero.
long double RoundToLimitBits(long double Value) {
  int exponent = 0;
  const long double fraction = std::frexp(Value, &exponent);  // 0.5 <= |fraction| < 1
  const long double significand = std::round(std::ldexp(fraction, kLimitBits));
  return std::ldexp(significand, exponent - kLimitBits);
}

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

}  // namespace

double ParseNumber(std::string_view Text) {
  return DecimalToDouble(ScanDecimal(Text, /*AllowSign=*/true, /*AllowLeadingSpaces=*/true));
}

std::optional<double> ReadNumber(std::string_view Text) {
  const TDecimalText scanned = ScanDecimal(Text, /*AllowSign=*/true, /*AllowLeadingSpaces=*/true);
  if (!scanned.Valid) return std::nullopt;
  const std::string_view mantissa = scanned.Number.substr(0, scanned.Number.find_first_of("eE"));
  if (mantissa.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
  try {
    return DecimalToDouble(scanned);
  } catch (const EFloatError&) {
    return std::nullopt;
  }
}

// The plain form of the largest double has 309 digits, and of the smallest
// 326 characters with its "0." and leading zeros.
std::string ExactNumberText(double Value) {
  if (Value == 0) Value = 0;  // no "-0"
  std::array<char, 400> text{};
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), Value, std::chars_format::fixed);
  return std::string(text.data(), result.ptr);
}

double ParseLimit(std::string_view Text) {
  const long double wide =
      DecimalToLongDouble(ScanDecimal(Text, /*AllowSign=*/true, /*AllowLeadingSpaces=*/true));
  if (wide == 0) return 0;
  const long double rounded = RoundToLimitBits(wide);
  if (std::fabs(rounded) < kSmallestLimit) return 0;
  if (std::fabs(rounded) >= kLimitOverflow) RaiseFault(TFault::Overflow);
  return static_cast<double>(rounded);  // exact: 40 bits well inside the double range
}

// Blanks around the number are trimmed, as the toolkit's spin boxes do; a
// typed blank cannot reach the text anyway, since the box refuses it.
int SpinValue(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.front()))
    Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back()))
    Text.remove_suffix(1);
  bool negative = false;
  if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
    negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  if (Text.empty()) return 0;
  constexpr int64_t kLimit = int64_t{1} << 31;  // the magnitude of INT32_MIN
  int64_t magnitude = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return 0;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kLimit) return 0;  // beyond 32 bits the text spells no integer
  }
  if (!negative && magnitude == kLimit) return 0;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

double ViewAngle(std::string_view SpinText) {
  const double angle = SpinValue(SpinText);
  // SetEye divides by the sine and cosine of the angles: keep them off 0 and 90.
  if (angle == 0) return 0.05;
  if (angle == 90) return 89.95;
  return angle;
}

}  // namespace veltrane
