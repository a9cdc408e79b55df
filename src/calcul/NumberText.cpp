#include "calcul/NumberText.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/FloatError.h"

namespace veltrane {

namespace {

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// Reads the text left to right and remembers where the syntax first breaks.
class TDecimalScanner {
 public:
  explicit TDecimalScanner(std::string_view Text) : text_(Text) {}

  TDecimalText Scan(bool AllowSign, bool AllowLeadingSpaces) {
    if (AllowLeadingSpaces) {
      while (pos_ < text_.size() && text_[pos_] == ' ')
        ++pos_;
    }
    size_t numberStart = pos_;
    bool negative = false;
    if (AllowSign && pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      negative = text_[pos_] == '-';
      ++pos_;
      // "-" stays in the number's text, "+" does not: the conversion takes only the former.
      if (!negative) numberStart = pos_;
    }
    ScanMantissa();
    if (!ScanExponent() || pos_ != text_.size()) return Invalid();
    TDecimalText result;
    result.Valid = true;
    result.Number = text_.substr(numberStart);
    result.Negative = negative;
    return result;
  }

 private:
  // Digits with at most one point; every digit also feeds the whole-digit
  // value that an invalid text is worth.
  void ScanMantissa() {
    bool seenPoint = false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (IsDigit(c)) {
        AddWholeDigit(c);
      } else if (c == '.' && !seenPoint) {
        seenPoint = true;
      } else {
        break;
      }
      ++pos_;
    }
  }

  // "E"/"e", an optional sign, at least one digit. Exponent digits are never
  // part of the whole-digit value.
  bool ScanExponent() {
    if (pos_ >= text_.size() || (text_[pos_] != 'E' && text_[pos_] != 'e')) return true;
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    const size_t firstDigit = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_]))
      ++pos_;
    return pos_ > firstDigit;
  }

  // Accumulated with a 64-bit significand; a value beyond the long double
  // range stays infinite here and is refused by the conversion.
  void AddWholeDigit(char C) { whole_digits_ = whole_digits_ * 10.0L + (C - '0'); }

  TDecimalText Invalid() const {
    TDecimalText result;
    result.WholeDigits = whole_digits_;
    return result;
  }

  std::string_view text_;
  size_t pos_ = 0;
  long double whole_digits_ = 0;
};

bool HasMantissaDigit(std::string_view Number) {
  for (const char c : Number) {
    if (c == 'E' || c == 'e') return false;
    if (IsDigit(c)) return true;
  }
  return false;
}

// The "C" locale, so that the point is "." whatever the user's locale.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

// Out of range for from_chars: either too large (overflow) or so small that
// the result is 0 or a subnormal, which the C library rounds correctly.
double OutOfRangeToDouble(std::string_view Number) {
  const std::string copy(Number);
  const double value = strtod_l(copy.c_str(), nullptr, CLocale());
  if (std::isinf(value)) RaiseFault(TFault::Overflow);
  return value;
}

long double OutOfRangeToLongDouble(std::string_view Number) {
  const std::string copy(Number);
  const long double value = strtold_l(copy.c_str(), nullptr, CLocale());
  if (std::isinf(value)) RaiseFault(TFault::Overflow);
  return value;
}

template <typename TFloat>
TFloat ConvertValid(const TDecimalText& Scanned, TFloat (*OutOfRange)(std::string_view)) {
  // "", ".", "-" and "-." spell no digit at all: a (signed) zero.
  if (!HasMantissaDigit(Scanned.Number)) return Scanned.Negative ? -TFloat(0) : TFloat(0);
  TFloat value = 0;
  const char* first = Scanned.Number.data();
  const char* last = first + Scanned.Number.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) return OutOfRange(Scanned.Number);
  // Only a text that ScanDecimal did not accept can fail here.
  if (error != std::errc() || end != last) RaiseFault(TFault::InvalidOperation);
  return value;
}

}  // namespace

TDecimalText ScanDecimal(std::string_view Text, bool AllowSign, bool AllowLeadingSpaces) {
  return TDecimalScanner(Text).Scan(AllowSign, AllowLeadingSpaces);
}

double DecimalToDouble(const TDecimalText& Scanned) {
  if (!Scanned.Valid) return StoreDouble(DecimalToLongDouble(Scanned));
  return ConvertValid<double>(Scanned, OutOfRangeToDouble);
}

long double DecimalToLongDouble(const TDecimalText& Scanned) {
  if (!Scanned.Valid) {
    if (std::isinf(Scanned.WholeDigits)) RaiseFault(TFault::Overflow);
    return Scanned.WholeDigits;
  }
  return ConvertValid<long double>(Scanned, OutOfRangeToLongDouble);
}

}  // namespace veltrane
