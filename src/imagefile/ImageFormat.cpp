#include "imagefile/ImageFormat.h"

#include <algorithm>
#include <cctype>

namespace veltrane {

namespace {

// The text after the file name's last dot, in lower case; empty when the
// name has no dot (a dot in a folder's name does not count).
std::string LowerExtension(const std::string& Path) {
  const size_t slash = Path.find_last_of('/');
  const size_t dot = Path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = Path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return extension;
}

}  // namespace

std::optional<TImageFormat> ImageFormatOf(const std::string& Path) {
  const std::string extension = LowerExtension(Path);
  if (extension == "png") return TImageFormat::Png;
  if (extension == "ppm") return TImageFormat::Ppm;
  if (extension == "bmp") return TImageFormat::Bmp;
  if (extension == "svg") return TImageFormat::Svg;
  return std::nullopt;
}

}  // namespace veltrane
