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
  const std::string PngPath = SvgPath + ".png";
  TRgbRaster Raster;
  if (RunCommand("rsvg-convert -z " + std::to_string(Zoom) + " -o '" + PngPath + "' '" + SvgPath +
                 "' 2>&1")
          .Status != 0)
    return Raster;
  std::ifstream In(PngPath, std::ios::binary);
  const std::string Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&Image, Bytes.data(), Bytes.size())) return Raster;
  Image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> Rgb(PNG_IMAGE_SIZE(Image));
  if (!png_image_finish_read(&Image, nullptr, Rgb.data(), 0, nullptr)) return Raster;
  Raster.Width = static_cast<int32_t>(Image.width);
  Raster.Height = static_cast<int32_t>(Image.height);
  Raster.Rgb = std::move(Rgb);
  return Raster;
}

inline bool IsWellFormedXml(const std::string& Path) {
  return RunCommand("xmllint --noout '" + Path + "' 2>&1").Status == 0;
}

}  // namespace veltrane::testing
