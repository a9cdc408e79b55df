// Writing the renderer's raster as a picture file.
#pragma once

#include <string>

#include "graph3d/Draw3D.h"

namespace veltrane {

// "PNG", "PPM" or "BMP" by the file name's extension (any letter case), or
// nullptr when it is none of these.
const char* ImageFormatOf(const std::string& Path);

// Writes the raster in the format of Path's extension, all or nothing (see
// WriteWholeFile): a failure never leaves a partly written file under Path.
// Throws std::runtime_error with a message naming the file and the cause.
void WriteImage(const TDraw3D& Draw3D, const std::string& Path);

}  // namespace veltrane
