// A PNG file's pixels as libpng, an independent reader, decodes them.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace veltrane {

using TRgb = std::array<uint8_t, 3>;

// Every pixel, rows from the top, as red, green, blue; nothing, with a
// failure of the test, when libpng cannot read the file or its size is not
// Width x Height.
inline std::vector<TRgb> ReadPng(const std::string& Bytes, int32_t Width, int32_t Height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, Bytes.data(), Bytes.size())) {
    ADD_FAILURE() << "libpng cannot read it: " << image.message;
    return {};
  }
  EXPECT_EQ(image.width, static_cast<png_uint_32>(Width));
  EXPECT_EQ(image.height, static_cast<png_uint_32>(Height));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    ADD_FAILURE() << "libpng cannot read it: " << image.message;
    return {};
  }
  std::vector<TRgb> rgb;
  for (size_t at = 0; at + 2 < buffer.size(); at += 3)
    rgb.push_back({buffer[at], buffer[at + 1], buffer[at + 2]});
  return rgb;
}

}  // namespace veltrane
