// The renderer's raster seen as a picture to write.
#pragma once

#include "graph3d/Draw3D.h"
#include "imagefile/BgrImage.h"

namespace veltrane {

inline TBgrImage ImageOf(const TDraw3D& Draw3D) {
  return {Draw3D.Bits(), Draw3D.Width(), Draw3D.Height(), Draw3D.BytesPerLine()};
}

}  // namespace veltrane
