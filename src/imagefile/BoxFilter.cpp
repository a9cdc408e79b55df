#include "imagefile/BoxFilter.h"

#include <cstddef>

namespace veltrane {

// One row of the result at a time: the sums of its pixels' channels are
// gathered over Factor source rows, each read from left to right once.
TOwnedBgrImage ReduceByBoxFilter(const TBgrImage& Source, int32_t Factor) {
  TOwnedBgrImage result;
  result.Width = Source.Width / Factor;
  result.Height = Source.Height / Factor;
  const size_t rowBytes = static_cast<size_t>(result.Width) * 3;
  result.Bits.resize(rowBytes * static_cast<size_t>(result.Height));
  const uint32_t block = static_cast<uint32_t>(Factor) * static_cast<uint32_t>(Factor);
  std::vector<uint32_t> sums(rowBytes);
  for (int32_t y = 0; y < result.Height; ++y) {
    sums.assign(rowBytes, 0);
    for (int32_t j = 0; j < Factor; ++j) {
      const uint8_t* pixel = Source.Row(y * Factor + j);
      for (size_t x = 0; x < rowBytes; x += 3) {
        for (int32_t i = 0; i < Factor; ++i, pixel += 3) {
          sums[x] += pixel[0];
          sums[x + 1] += pixel[1];
          sums[x + 2] += pixel[2];
        }
      }
    }
    uint8_t* const out = result.Bits.data() + rowBytes * static_cast<size_t>(y);
    for (size_t c = 0; c < rowBytes; ++c)
      out[c] = static_cast<uint8_t>((sums[c] + block / 2) / block);
  }
  return result;
}

}  // namespace veltrane
