#include "common/HardWide.h"

#ifdef VELTRANE_HAS_HARD_WIDE

#include <clocale>
#include <cstdlib>
#include <string>

#include "common/DecimalNumberText.h"

namespace veltrane {

namespace {

// The "C" locale, so that the point is "." whatever the user's locale.
locale_t DecimalPointLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

}  // namespace

// The C library's reading, which rounds correctly to nearest (overflow to
// infinity, subnormals rounded once), of a text that has the form.
std::optional<THardWide> THardWide::ReadDecimal(std::string_view Text) {
  if (!SplitDecimalNumber(Text)) return std::nullopt;
  const std::string copy(Text);
  return FromLongDouble(strtold_l(copy.c_str(), nullptr, DecimalPointLocale()));
}

}  // namespace veltrane

#endif  // VELTRANE_HAS_HARD_WIDE
