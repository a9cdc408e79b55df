// The number rules of the panel and of the formula operands on arbitrary
// text. Each conversion gives a finite value or raises the overflow error;
// a text that is a number in full must read as the nearest value, as the C
// library reads it; a limit keeps 40 significant bits of it within its range;
// the view angle follows the spin value.
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzFinding.h"
#include "calcul/NumberText.h"
#include "common/FloatError.h"
#include "panel/NumberFields.h"

namespace {

using veltrane::fuzz::Require;

// The value of Convert, or nothing when it raised the overflow error; any
// other fault is a finding.
template <typename TFloat, typename TConvert>
std::optional<TFloat> ValueOrOverflow(TConvert Convert) {
  try {
    const TFloat value = Convert();
    Require(std::isfinite(value), "a number that is not finite");
    return value;
  } catch (const veltrane::EFloatError& fault) {
    Require(fault.Fault() == veltrane::TFault::Overflow, "a fault other than overflow");
    return std::nullopt;
  }
}

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

bool HasDigit(std::string_view Text) {
  for (const char c : Text) {
    if (c == 'e' || c == 'E') return false;
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

// A valid text must give what the C library gives, at either precision; the
// library overflows to infinity exactly where the conversion must raise.
void CheckNearest(const veltrane::TDecimalText& Scanned) {
  if (!Scanned.Valid || !HasDigit(Scanned.Number)) return;
  const std::string number(Scanned.Number);
  const double expected = strtod_l(number.c_str(), nullptr, CLocale());
  const auto value = ValueOrOverflow<double>([&] { return DecimalToDouble(Scanned); });
  Require(value ? *value == expected : std::isinf(expected), "a double not the nearest");
  const long double expectedWide = strtold_l(number.c_str(), nullptr, CLocale());
  const auto wide = ValueOrOverflow<long double>([&] { return DecimalToLongDouble(Scanned); });
  Require(wide ? *wide == expectedWide : std::isinf(expectedWide), "a long double not the nearest");
}

void CheckScans(std::string_view Text) {
  for (const bool allowSign : {false, true}) {
    for (const bool allowSpaces : {false, true}) {
      const veltrane::TDecimalText scanned = veltrane::ScanDecimal(Text, allowSign, allowSpaces);
      ValueOrOverflow<double>([&] { return DecimalToDouble(scanned); });
      ValueOrOverflow<long double>([&] { return DecimalToLongDouble(scanned); });
      CheckNearest(scanned);
    }
  }
}

// At most 40 significant bits.
bool FitsLimitBits(double Value) {
  int exponent = 0;
  const double fraction = std::frexp(Value, &exponent);
  const double scaled = std::ldexp(fraction, 40);
  return scaled == std::trunc(scaled);
}

void CheckLimit(std::string_view Text) {
  const auto limit = ValueOrOverflow<double>([&] { return veltrane::ParseLimit(Text); });
  if (!limit || *limit == 0) return;
  const double magnitude = std::fabs(*limit);
  Require(magnitude >= 0x1p-128 && magnitude < 0x1p127, "a limit outside its range");
  Require(FitsLimitBits(*limit), "a limit with more than 40 significant bits");
  const auto wide = ValueOrOverflow<long double>(
      [&] { return DecimalToLongDouble(veltrane::ScanDecimal(Text, true, true)); });
  Require(wide.has_value(), "a limit from a text too large for the wide format");
  Require(std::fabs(*limit - *wide) <= std::fabs(*wide) * 0x1p-40L,
          "a limit not rounded to 40 bits");
}

void CheckSpin(std::string_view Text) {
  const int spin = veltrane::SpinValue(Text);
  Require(veltrane::SpinValue(std::to_string(spin)) == spin,
          "a spin value that does not read back");
  const double angle = veltrane::ViewAngle(Text);
  const double expected = spin == 0 ? 0.05 : spin == 90 ? 89.95 : spin;
  Require(angle == expected, "a view angle that is not the spin value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  CheckScans(text);
  ValueOrOverflow<double>([&] { return veltrane::ParseNumber(text); });
  CheckLimit(text);
  CheckSpin(text);
  return 0;
}
