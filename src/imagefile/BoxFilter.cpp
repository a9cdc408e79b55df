#include "imagefile/BoxFilter.h"

#include <cstddef>

namespace veltrane {

// One row of the result at a time: the sums of its pixels' channels are
// gathered over Factor source rows, each read from left to right once.
TOwnedBgrImage ReduceByBoxFilter(const TBgrImage& Source, int32_t Factor) {
  TOwnedBgrImage Result;
  Result.Width = Source.Width / Factor;
  Result.Height = Source.Height / Factor;
  const size_t RowBytes = static_cast<size_t>(Result.Width) * 3;
  Result.Bits.resize(RowBytes * static_cast<size_t>(Result.Height));
  const uint32_t Block = static_cast<uint32_t>(Factor) * static_cast<uint32_t>(Factor);
  std::vector<uint32_t> Sums(RowBytes);
  for (int32_t Y = 0; Y < Result.Height; ++Y) {
    Sums.assign(RowBytes, 0);
    for (int32_t J = 0; J < Factor; ++J) {
      const uint8_t* Pixel = Source.Row(Y * Factor + J);
      for (size_t X = 0; X < RowBytes; X += 3) {
        for (int32_t I = 0; I < Factor; ++I, Pixel += 3) {
          Sums[X] += Pixel[0];
          Sums[X + 1] += Pixel[1];
          Sums[X + 2] += Pixel[2];
        }
      }
    }
    uint8_t* const Out = Result.Bits.data() + RowBytes * static_cast<size_t>(Y);
    for (size_t C = 0; C < RowBytes; ++C)
      Out[C] = static_cast<uint8_t>((Sums[C] + Block / 2) / Block);
  }
  return Result;
}

}  // namespace veltrane
