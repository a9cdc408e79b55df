// Reading decimal numbers from text, shared by the formula operands and the
// panel's number fields.
//
// Syntax: digits with at most one ".", digits may be missing on either side
// ("5." and ".5" are numbers, a lone "." is 0), then optionally "E"/"e", an
// optional sign and at least one digit. A text that breaks the syntax is not
// an error: its value is the whole number spelt by the digits read before the
// first offending character, the sign, the point and any exponent digits
// disregarded ("1.5x" gives 15, "2e5x" gives 2).
#pragma once

#include <string_view>

namespace veltrane {

struct TDecimalText {
  bool Valid = false;           // the whole text (after the allowed prefix) is a number
  std::string_view Number;      // when Valid: the number's text without a leading "+"
  bool Negative = false;        // when Valid: a leading "-" was read
  long double WholeDigits = 0;  // when not Valid: the digits read before the fault
};

// Scans Text. With AllowSign a leading "+" or "-" is accepted; with
// AllowLeadingSpaces leading " " characters (only those) are skipped.
TDecimalText ScanDecimal(std::string_view Text, bool AllowSign, bool AllowLeadingSpaces);

// The value of a scanned text: a valid number rounded to the nearest double
// (nearest long double for the second form), otherwise WholeDigits. A number
// too large for the type raises EFloatError (overflow); one too small for it
// gives 0 or a subnormal, never a fault.
double DecimalToDouble(const TDecimalText& Scanned);
long double DecimalToLongDouble(const TDecimalText& Scanned);

}  // namespace veltrane
