// The sizes a picture may be rendered at, and the raster sized for one.
#pragma once

#include <cstdint>

#include "graph3d/Draw3D.h"

namespace veltrane {

// A picture's sides, in pixels, lie within these limits.
inline constexpr int32_t kSmallestPictureSide = 16;
inline constexpr int32_t kLargestPictureSide = 8192;

// Sizes Draw3D's image to Width x Height pixels, the size both renderings
// then draw at; the world window stays as the panel gives it. A side beyond
// the limits, or pixels that cannot be allocated, is refused
// (EFloatError, TFault::Refused) with a message naming the size, and the
// image stays as it was.
void SizePicture(TDraw3D& Draw3D, int32_t Width, int32_t Height);

}  // namespace veltrane
