#include "engine/TwoDecimals.h"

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
  char Text[kExactTextSize];
  std::snprintf(Text, sizeof Text, "%.*f", kExactDecimals, Magnitude);
  return Text;
}

// Adds one unit in the last place to a string of decimal digits.
void IncrementDigits(std::string& Digits) {
  for (auto Digit = Digits.rbegin(); Digit != Digits.rend(); ++Digit) {
    if (*Digit != '9') {
      ++*Digit;
      return;
    }
    *Digit = '0';
  }
  Digits.insert(Digits.begin(), '1');
}

}  // namespace

std::string TwoDecimalText(double Value) {
  const std::string Exact = ExactDecimalText(std::fabs(Value));
  const size_t Point = Exact.find('.');
  // The digits up to the second decimal, as one number in hundredths.
  std::string Hundredths = Exact.substr(0, Point) + Exact.substr(Point + 1, 2);
  // Half away from zero: the exact remainder is at least 0.005 exactly when
  // the third decimal is 5 or more.
  if (Exact[Point + 3] >= '5') IncrementDigits(Hundredths);

  const bool AllZero = Hundredths.find_first_not_of('0') == std::string::npos;
  std::string Text = (Value < 0 && !AllZero) ? "-" : "";
  Text += Hundredths.substr(0, Hundredths.size() - 2);
  Text += '.';
  Text += Hundredths.substr(Hundredths.size() - 2);
  if (Text.size() < 4) Text.insert(0, 4 - Text.size(), ' ');
  return Text;
}

}  // namespace veltrane
