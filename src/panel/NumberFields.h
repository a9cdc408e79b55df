// How the panel's texts become numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrane {

// Light angles and the centre distance: leading blanks, an optional sign,
// a decimal number with "." whatever the locale. Invalid text is never
// reported (see NumberText.h); the empty text gives 0. Too large for a double:
// EFloatError (overflow).
double ParseNumber(std::string_view Text);

// The value ParseNumber reads from a text that is wholly a number, with a
// digit before any exponent; none for any other text (which ParseNumber
// reads as the digits before the fault, or as 0 when it holds none), or for
// one too large for a double.
std::optional<double> ReadNumber(std::string_view Text);

// A finite value as the shortest plain decimal text that ParseNumber reads
// back as the same value: "." as the point, no exponent, never "-0".
std::string ExactNumberText(double Value);

// The eight limit fields: read with a 64-bit significand, rounded to 40
// significant bits (halves away from zero), flushed to 0 below 2^-128, and
// EFloatError (overflow) from 2^127 on.
double ParseLimit(std::string_view Text);

// A spin box's text read as its value: the integer the text spells, or 0
// when it spells none; not pulled into 0..90.
int SpinValue(std::string_view Text);

// The view-angle rule: the spin value as a double, 0 becoming 0.05 and 90
// becoming 89.95 (SetEye would divide by zero at 0).
double ViewAngle(std::string_view SpinText);

}  // namespace veltrane
