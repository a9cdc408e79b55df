#include "engine/NumberFields.h"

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
  int Exponent = 0;
  const long double Fraction = std::frexp(Value, &Exponent);  // 0.5 <= |Fraction| < 1
  const long double Significand = std::round(std::ldexp(Fraction, kLimitBits));
  return std::ldexp(Significand, Exponent - kLimitBits);
}

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

}  // namespace

double ParseNumber(std::string_view Text) {
  return DecimalToDouble(ScanDecimal(Text, /*AllowSign=*/true, /*AllowLeadingSpaces=*/true));
}

double ParseLimit(std::string_view Text) {
  const long double Wide =
      DecimalToLongDouble(ScanDecimal(Text, /*AllowSign=*/true, /*AllowLeadingSpaces=*/true));
  if (Wide == 0) return 0;
  const long double Rounded = RoundToLimitBits(Wide);
  if (std::fabs(Rounded) < kSmallestLimit) return 0;
  if (std::fabs(Rounded) >= kLimitOverflow) RaiseFault(TFault::Overflow);
  return static_cast<double>(Rounded);  // exact: 40 bits well inside the double range
}

// Blanks around the number are trimmed, as the toolkit's spin boxes do; a
// typed blank cannot reach the text anyway, since the box refuses it.
int SpinValue(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.front()))
    Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back()))
    Text.remove_suffix(1);
  bool Negative = false;
  if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
    Negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  if (Text.empty()) return 0;
  constexpr int64_t kLimit = int64_t{1} << 31;  // the magnitude of INT32_MIN
  int64_t Magnitude = 0;
  for (const char C : Text) {
    if (C < '0' || C > '9') return 0;
    Magnitude = Magnitude * 10 + (C - '0');
    if (Magnitude > kLimit) return 0;  // beyond 32 bits the text spells no integer
  }
  if (!Negative && Magnitude == kLimit) return 0;
  return static_cast<int>(Negative ? -Magnitude : Magnitude);
}

double ViewAngle(std::string_view SpinText) {
  const double Angle = SpinValue(SpinText);
  // SetEye divides by the sine and cosine of the angles: keep them off 0 and 90.
  if (Angle == 0) return 0.05;
  if (Angle == 90) return 89.95;
  return Angle;
}

}  // namespace veltrane
