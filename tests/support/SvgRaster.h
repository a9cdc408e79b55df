// An SVG file drawn by an independent renderer (rsvg-convert, librsvg) into
// pixels, and its well-formedness as xmllint judges it.
#pragma once

#include <png.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunCommand.h"

namespace veltrane::testing {

struct TRgbRaster {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Rgb;  // rows from the top, each pixel R, G, B; empty on failure

  const uint8_t* Pixel(int32_t X, int32_t Y) const {
    return Rgb.data() + (static_cast<size_t>(Y) * Width + X) * 3;
  }
};

// Draws SvgPath at Zoom times its own size; the PNG goes beside it.
inline TRgbRaster DrawSvg(const std::string& SvgPath, double Zoom = 1) {
  const std::string pngPath = SvgPath + ".png";
  TRgbRaster raster;
  if (RunCommand("rsvg-convert -z " + std::to_string(Zoom) + " -o '" + pngPath + "' '" + SvgPath +
                 "' 2>&1")
          .Status != 0)
    return raster;
  std::ifstream in(pngPath, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return raster;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return raster;
  raster.Width = static_cast<int32_t>(image.width);
  raster.Height = static_cast<int32_t>(image.height);
  raster.Rgb = std::move(rgb);
  return raster;
}

inline bool IsWellFormedXml(const std::string& Path) {
  return RunCommand("xmllint --noout '" + Path + "' 2>&1").Status == 0;
}

}  // namespace veltrane::testing
