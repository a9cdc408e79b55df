// A picture to be written: rows from the top, each pixel blue, green, red,
// one byte each; the renderer's raster is laid out this way.
#pragma once

#include <cstddef>
#include <cstdint>

namespace veltrane {

struct TBgrImage {
  const uint8_t* Bits = nullptr;  // the first row
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t BytesPerLine = 0;  // at least 3 * Width

  const uint8_t* Row(int32_t Y) const {
    return Bits + static_cast<size_t>(Y) * static_cast<size_t>(BytesPerLine);
  }
};

// The resolution that PNG and BMP files state: 100 dots per inch.
inline constexpr uint32_t kPixelsPerMetre = 3937;

}  // namespace veltrane
