// The parts of a decimal number's text, as both forms of the wide type read
// it: an optional sign, digits with at most one point and at least one digit,
// then optionally "e" or "E", an optional sign and at least one digit.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrane {

// An exponent is held up to this magnitude; a larger one means the same
// (infinity or zero) for any text that fits in memory.
inline constexpr int64_t kDecimalExponentLimit = int64_t{1} << 50;

struct TDecimalNumberText {
  bool Negative = false;
  std::string_view WholeDigits;     // before the point
  std::string_view FractionDigits;  // after it
  int64_t Exponent = 0;             // the power of ten written, held to the limit
};

// No parts when Text is not such a number.
std::optional<TDecimalNumberText> SplitDecimalNumber(std::string_view Text);

}  // namespace veltrane
