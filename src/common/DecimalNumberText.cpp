/*
 * Reads the text front to back, removing each recognised piece from the view, so whatever remains
 * decides what may follow. The digit runs are returned as views into the caller's characters,
 * which must outlive them; only the exponent is turned into a number.
 */
#include "common/DecimalNumberText.h"

#include <cstddef>

namespace veltrane {

namespace {

bool IsDecimalDigit(char C) {
  return C >= '0' && C <= '9';
}

// The digits at the start of Text.
std::string_view LeadingDigits(std::string_view Text) {
  size_t count = 0;
  while (count < Text.size() && IsDecimalDigit(Text[count]))
    ++count;
  return Text.substr(0, count);
}

}  // namespace

std::optional<TDecimalNumberText> SplitDecimalNumber(std::string_view Text) {
  TDecimalNumberText parts;
  if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
    parts.Negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  parts.WholeDigits = LeadingDigits(Text);
  Text.remove_prefix(parts.WholeDigits.size());
  if (!Text.empty() && Text.front() == '.') {
    Text.remove_prefix(1);
    parts.FractionDigits = LeadingDigits(Text);
    Text.remove_prefix(parts.FractionDigits.size());
  }
  // "5." and ".5" pass, while "." or a lone sign does not.
  if (parts.WholeDigits.empty() && parts.FractionDigits.empty()) return std::nullopt;
  if (Text.empty()) return parts;
  if (Text.front() != 'e' && Text.front() != 'E') return std::nullopt;
  Text.remove_prefix(1);
  bool negativeExponent = false;
  if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) {
    negativeExponent = Text.front() == '-';
    Text.remove_prefix(1);
  }
  const std::string_view exponentDigits = LeadingDigits(Text);
  // Digits must run to the end of the text, so "1e5x" is refused as well as "1e".
  if (exponentDigits.empty() || exponentDigits.size() != Text.size()) return std::nullopt;
  for (const char c : exponentDigits) {
    parts.Exponent = parts.Exponent * 10 + (c - '0');
    // Capping at each digit keeps the next step, at most 2^50 * 10 + 9, within 64 bits.
    if (parts.Exponent > kDecimalExponentLimit) parts.Exponent = kDecimalExponentLimit;
  }
  if (negativeExponent) parts.Exponent = -parts.Exponent;
  return parts;
}

}  // namespace veltrane
