/*
 * Splits the text of --animate-t at its first two colons and reads the parts strictly, throwing
 * EUsageError with the expected form for anything else.
 */
#include "tools/render/AnimationOption.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "tools/render/RenderOptions.h"

namespace veltrane {

namespace {

constexpr const char* kForm = "--animate-t needs FROM:TO:N, such as 0:1:30";

double ReadEnd(std::string_view Text, const std::string& Whole) {
  double value = 0;
  const auto [End, Error] =
      std::from_chars(Text.data(), Text.data() + Text.size(), value, std::chars_format::fixed);
  // Reading must use up the whole text: "1e3" stops at the "e", as the fixed format takes no
  // exponent. from_chars accepts "inf" and "nan", hence the test for a finite value.
  if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size() ||
      !std::isfinite(value)) {
    throw EUsageError(std::string(kForm) + ": \"" + std::string(Text) + "\" in \"" + Whole +
                      "\" is not a decimal number");
  }
  return value;
}

int ReadFrames(std::string_view Text, const std::string& Whole) {
  int value = 0;
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (Error != std::errc() || End != Text.data() + Text.size() || value < 1 ||
      value > kMostFrames) {
    throw EUsageError(std::string(kForm) + ": the number of frames in \"" + Whole +
                      "\" must be a whole number from 1 to " + std::to_string(kMostFrames));
  }
  return value;
}

}  // namespace

TSweepOfT ParseAnimation(const std::string& Text) {
  const size_t first = Text.find(':');
  // In "0:1:30" the colons are at 1 and 3, giving "0", "1" and "30". A third colon stays in the
  // last part, where ReadFrames refuses it.
  const size_t second = first == std::string::npos ? first : Text.find(':', first + 1);
  if (second == std::string::npos) throw EUsageError(std::string(kForm) + ", not \"" + Text + "\"");
  const std::string_view all = Text;
  return {ReadEnd(all.substr(0, first), Text),
          ReadEnd(all.substr(first + 1, second - first - 1), Text),
          ReadFrames(all.substr(second + 1), Text)};
}

}  // namespace veltrane
