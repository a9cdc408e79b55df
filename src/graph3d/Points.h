// Plain value types of the renderer.
#pragma once

#include <cstdint>

namespace veltrane {

// A point or vector in world space; world z points up.
struct TPoint3D {
  double x = 0;
  double y = 0;
  double z = 0;
  friend bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

// A point of the picture plane: x to the right, y up, in world-window units.
struct TPoint2D {
  double x = 0;
  double y = 0;
  friend bool operator==(const TPoint2D&, const TPoint2D&) = default;
};

// A pixel position: column from the left, row from the top.
struct TPixelPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

}  // namespace veltrane
