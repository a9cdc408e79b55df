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
  double Value = 0;
  const auto [End, Error] =
      std::from_chars(Text.data(), Text.data() + Text.size(), Value, std::chars_format::fixed);
  if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size() ||
      !std::isfinite(Value)) {
    throw EUsageError(std::string(kForm) + ": \"" + std::string(Text) + "\" in \"" + Whole +
                      "\" is not a decimal number");
  }
  return Value;
}

int ReadFrames(std::string_view Text, const std::string& Whole) {
  int Value = 0;
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (Error != std::errc() || End != Text.data() + Text.size() || Value < 1 ||
      Value > kMostFrames) {
    throw EUsageError(std::string(kForm) + ": the number of frames in \"" + Whole +
                      "\" must be a whole number from 1 to " + std::to_string(kMostFrames));
  }
  return Value;
}

}  // namespace

TAnimation ParseAnimation(const std::string& Text) {
  const size_t First = Text.find(':');
  const size_t Second = First == std::string::npos ? First : Text.find(':', First + 1);
  if (Second == std::string::npos) throw EUsageError(std::string(kForm) + ", not \"" + Text + "\"");
  const std::string_view All = Text;
  return {ReadEnd(All.substr(0, First), Text),
          ReadEnd(All.substr(First + 1, Second - First - 1), Text),
          ReadFrames(All.substr(Second + 1), Text)};
}

// Fixed notation, as the panel reads numbers; the shortest text that reads
// back as the value.
std::string FrameT(const TAnimation& Animation, int Index) {
  const double Value =
      Animation.Frames == 1 || Index == 0 ? Animation.From
      : Index == Animation.Frames - 1
          ? Animation.To
          : Animation.From + (Animation.To - Animation.From) * Index / (Animation.Frames - 1);
  char Text[512];
  const auto Result = std::to_chars(Text, Text + sizeof Text, Value, std::chars_format::fixed);
  return std::string(Text, Result.ptr);
}

}  // namespace veltrane
