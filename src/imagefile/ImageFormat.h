// The picture file formats, told by a file name's extension.
#pragma once

#include <optional>
#include <string>

namespace veltrane {

enum class EImageFormat { Png, Ppm, Bmp };

// The format of a name ending in .png, .ppm or .bmp (any letter case), or
// none for any other name.
std::optional<EImageFormat> ImageFormatOf(const std::string& Path);

}  // namespace veltrane
