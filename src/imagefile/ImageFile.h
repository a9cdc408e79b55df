// Writing a picture as a file in the format that its name asks for.
#pragma once

#include <string>

#include "imagefile/BgrImage.h"
#include "imagefile/ImageFormat.h"

namespace veltrane {

// The file's bytes of Image in a raster Format; SVG is not one
// (TImageEncoding).
std::string EncodeImage(const TBgrImage& Image, TImageFormat Format);

// Writes Image in the format of Path's extension (see ImageFormatOf), all or
// nothing (see WriteWholeFile): a failure never leaves a partly written file
// under Path. Throws std::runtime_error with a message naming the file and
// the cause.
void WriteImage(const TBgrImage& Image, const std::string& Path);

}  // namespace veltrane
