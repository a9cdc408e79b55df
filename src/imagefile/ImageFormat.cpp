#include "imagefile/ImageFormat.h"

#include <algorithm>
#include <cctype>

namespace veltrane {

namespace {

// The text after the file name's last dot, in lower case; empty when the
// name has no dot (a dot in a folder's name does not count).
std::string LowerExtension(const std::string& Path) {
  const size_t Slash = Path.find_last_of('/');
  const size_t Dot = Path.find_last_of('.');
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return {};
  std::string Extension = Path.substr(Dot + 1);
  std::transform(Extension.begin(), Extension.end(), Extension.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Extension;
}

}  // namespace

std::optional<EImageFormat> ImageFormatOf(const std::string& Path) {
  const std::string Extension = LowerExtension(Path);
  if (Extension == "png") return EImageFormat::Png;
  if (Extension == "ppm") return EImageFormat::Ppm;
  if (Extension == "bmp") return EImageFormat::Bmp;
  if (Extension == "svg") return EImageFormat::Svg;
  return std::nullopt;
}

}  // namespace veltrane
