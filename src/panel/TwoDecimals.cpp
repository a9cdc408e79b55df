#include "panel/TwoDecimals.h"

#include <cmath>
#include <cstdio>

namespace veltrane {

namespace {

// Every finite double has at most 1074 decimals, so this many give its exact
// decimal value: the rounding below then never sees a rounded digit. The
// largest double has 309 digits before the point.
constexpr int kExactDecimals = 1074;
constexpr size_t kExactTextSize = 309 + 1 + kExactDecimals + 1;

std::string ExactDecimalText(double Magnitude) {
  char text[kExactTextSize];
  std::snprintf(text, sizeof text, "%.*f", kExactDecimals, Magnitude);
  return text;
}

// Adds one unit in the last place to a string of decimal digits.
void IncrementDigits(std::string& Digits) {
  for (auto digit = Digits.rbegin(); digit != Digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  Digits.insert(Digits.begin(), '1');
}

}  // namespace

std::string TwoDecimalText(double Value) {
  const std::string exact = ExactDecimalText(std::fabs(Value));
  const size_t point = exact.find('.');
  // The digits up to the second decimal, as one number in hundredths.
  std::string hundredths = exact.substr(0, point) + exact.substr(point + 1, 2);
  // Half away from zero: the exact remainder is at least 0.005 exactly when
  // the third decimal is 5 or more.
  if (exact[point + 3] >= '5') IncrementDigits(hundredths);

  const bool allZero = hundredths.find_first_not_of('0') == std::string::npos;
  std::string text = (Value < 0 && !allZero) ? "-" : "";
  text += hundredths.substr(0, hundredths.size() - 2);
  text += '.';
  text += hundredths.substr(hundredths.size() - 2);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

}  // namespace veltrane
