// The box filter of anti-aliasing: block means rounded halves up, per
// channel, over rows with padding, leaving out a partial last block.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imagefile/BoxFilter.h"

namespace veltrane {
namespace {

struct TBlockCase {
  const char* Name;
  int32_t Factor;
  std::vector<uint8_t> Values;  // the block's pixels, row by row
  uint8_t Mean;                 // of the values
  uint8_t ComplementMean;       // of 255 minus each value
};

// Blue holds the values, green their complements and red a constant, in the
// first block; the second block has blue and green swapped. A mix-up of
// channels or of pixels, or rounding the wrong way, shows.
TEST(BoxFilter, EachChannelIsTheBlocksMeanRoundedHalvesUp) {
  const std::vector<uint8_t> Halves = {0,   0,   0,   0,   0,   0,   0,   0,
                                       255, 255, 255, 255, 255, 255, 255, 255};
  const TBlockCase Cases[] = {
      {"one pixel", 1, {77}, 77, 178},
      {"a half rounds up", 2, {0, 0, 1, 1}, 1, 255},
      {"a quarter rounds down", 2, {0, 0, 0, 1}, 0, 255},
      {"three quarters round up", 2, {255, 255, 255, 254}, 255, 0},
      {"halves between two values", 2, {10, 11, 12, 13}, 12, 244},
      {"four ninths round down", 3, {0, 0, 0, 0, 0, 1, 1, 1, 1}, 0, 255},
      {"five ninths round up", 3, {0, 0, 0, 0, 1, 1, 1, 1, 1}, 1, 254},
      {"all the same", 3, std::vector<uint8_t>(9, 200), 200, 55},
      {"a half of sixteen", 4, Halves, 128, 128},
      {"full scale", 4, std::vector<uint8_t>(16, 255), 255, 0},
  };
  for (const TBlockCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const int32_t N = C.Factor;
    // Two blocks side by side, a padded row stride, and one more row and
    // column, a partial block, that the result leaves out.
    const int32_t Width = 2 * N + 1;
    const int32_t Stride = Width * 3 + 5;
    std::vector<uint8_t> Source(static_cast<size_t>(Stride) * (N + 1), 0xAA);
    for (int32_t Y = 0; Y < N; ++Y) {
      for (int32_t X = 0; X < N; ++X) {
        const uint8_t V = C.Values[static_cast<size_t>(Y * N + X)];
        const uint8_t W = static_cast<uint8_t>(255 - V);
        uint8_t* const First = Source.data() + Y * Stride + X * 3;
        uint8_t* const Second = First + N * 3;
        First[0] = V, First[1] = W, First[2] = 9;
        Second[0] = W, Second[1] = V, Second[2] = 9;
      }
    }
    const TOwnedBgrImage Reduced = ReduceByBoxFilter({Source.data(), Width, N + 1, Stride}, N);
    ASSERT_EQ(Reduced.Width, N == 1 ? 3 : 2);
    ASSERT_EQ(Reduced.Height, N == 1 ? 2 : 1);
    const std::vector<uint8_t> FirstRow(Reduced.Bits.begin(), Reduced.Bits.begin() + 6);
    EXPECT_EQ(FirstRow,
              (std::vector<uint8_t>{C.Mean, C.ComplementMean, 9, C.ComplementMean, C.Mean, 9}));
  }
}

// Factor 1 gives the picture itself, without its rows' padding.
TEST(BoxFilter, FactorOneCopiesThePixels) {
  const uint8_t Source[] = {1, 2, 3, 4, 5, 6, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE};
  const TOwnedBgrImage Reduced = ReduceByBoxFilter({Source, 2, 2, 7}, 1);
  EXPECT_EQ(std::vector<uint8_t>(Reduced.Bits.begin(), Reduced.Bits.end()),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

}  // namespace
}  // namespace veltrane
