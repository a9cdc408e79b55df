// Writing the renderer's raster as a picture file.
#pragma once

#include <string>

#include "graph3d/Draw3D.h"

namespace veltrane {

// "PNG", "PPM" or "BMP" by the file name's extension (any letter case), or
// nullptr when it is none of these.
const char* ImageFormatOf(const std::string& Path);

// Writes the raster in the format of Path's extension. The picture goes to a
// temporary file in the same folder that is renamed when complete, so a
// failure never leaves a partly written file under Path. Throws
// std::runtime_error with a message naming the file and the cause.
void WriteImage(const TDraw3D& Draw3D, const std::string& Path);

}  // namespace veltrane
