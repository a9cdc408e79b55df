// The picture file formats, told by a file name's extension: three raster
// formats and one of vectors.
#pragma once

#include <optional>
#include <string>

namespace veltrane {

enum class TImageFormat { Png, Ppm, Bmp, Svg };

// The format of a name ending in .png, .ppm, .bmp or .svg (any letter case), or
// none for any other name.
std::optional<TImageFormat> ImageFormatOf(const std::string& Path);

}  // namespace veltrane
