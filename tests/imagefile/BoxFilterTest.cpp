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
  const std::vector<uint8_t> halves = {0,   0,   0,   0,   0,   0,   0,   0,
                                       255, 255, 255, 255, 255, 255, 255, 255};
  const TBlockCase cases[] = {
      {"one pixel", 1, {77}, 77, 178},
      {"a half rounds up", 2, {0, 0, 1, 1}, 1, 255},
      {"a quarter rounds down", 2, {0, 0, 0, 1}, 0, 255},
      {"three quarters round up", 2, {255, 255, 255, 254}, 255, 0},
      {"halves between two values", 2, {10, 11, 12, 13}, 12, 244},
      {"four ninths round down", 3, {0, 0, 0, 0, 0, 1, 1, 1, 1}, 0, 255},
      {"five ninths round up", 3, {0, 0, 0, 0, 1, 1, 1, 1, 1}, 1, 254},
      {"all the same", 3, std::vector<uint8_t>(9, 200), 200, 55},
      {"a half of sixteen", 4, halves, 128, 128},
      {"full scale", 4, std::vector<uint8_t>(16, 255), 255, 0},
  };
  for (const TBlockCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int32_t n = c.Factor;
    // Two blocks side by side, a padded row stride, and one more row and
    // column, a partial block, that the result leaves out.
    const int32_t width = 2 * n + 1;
    const int32_t stride = width * 3 + 5;
    std::vector<uint8_t> source(static_cast<size_t>(stride) * (n + 1), 0xAA);
    for (int32_t y = 0; y < n; ++y) {
      for (int32_t x = 0; x < n; ++x) {
        const uint8_t v = c.Values[static_cast<size_t>(y * n + x)];
        const uint8_t w = static_cast<uint8_t>(255 - v);
        uint8_t* const first = source.data() + y * stride + x * 3;
        uint8_t* const second = first + n * 3;
        first[0] = v, first[1] = w, first[2] = 9;
        second[0] = w, second[1] = v, second[2] = 9;
      }
    }
    const TOwnedBgrImage reduced = ReduceByBoxFilter({source.data(), width, n + 1, stride}, n);
    ASSERT_EQ(reduced.Width, n == 1 ? 3 : 2);
    ASSERT_EQ(reduced.Height, n == 1 ? 2 : 1);
    const std::vector<uint8_t> firstRow(reduced.Bits.begin(), reduced.Bits.begin() + 6);
    EXPECT_EQ(firstRow,
              (std::vector<uint8_t>{c.Mean, c.ComplementMean, 9, c.ComplementMean, c.Mean, 9}));
  }
}

// Factor 1 gives the picture itself, without its rows' padding.
TEST(BoxFilter, FactorOneCopiesThePixels) {
  const uint8_t source[] = {1, 2, 3, 4, 5, 6, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE};
  const TOwnedBgrImage reduced = ReduceByBoxFilter({source, 2, 2, 7}, 1);
  EXPECT_EQ(std::vector<uint8_t>(reduced.Bits.begin(), reduced.Bits.end()),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

}  // namespace
}  // namespace veltrane
