/*
 * Turns a picture into a binary PPM: a text header, then the rows without padding, each pixel's
 * bytes reversed from blue-green-red to red-green-blue.
 */
#include <string>

#include "imagefile/ImageEncoders.h"

namespace veltrane {

std::string EncodePpm(const TBgrImage& Image) {
  std::string bytes =
      "P6\n" + std::to_string(Image.Width) + " " + std::to_string(Image.Height) + "\n255\n";
  const size_t header = bytes.size();
  // Widening Width first makes the whole product size_t, so it isn't computed in 32 bits.
  bytes.resize(header + static_cast<size_t>(Image.Width) * Image.Height * 3);
  char* out = bytes.data() + header;
  for (int32_t y = 0; y < Image.Height; ++y) {
    const uint8_t* in = Image.Row(y);
    for (int32_t x = 0; x < Image.Width; ++x, in += 3, out += 3) {
      out[0] = static_cast<char>(in[2]);
      out[1] = static_cast<char>(in[1]);
      out[2] = static_cast<char>(in[0]);
    }
  }
  return bytes;
}

}  // namespace veltrane
