// The coverage of a pass painted from the nearest facet, against a plain
// array of flags: random runs on pictures whose width ends inside a word, on
// a word's edge and past it. Every call must report exactly the pixels of
// its run not covered before, as maximal stretches from left to right, and
// count them; rows other than the run's must not change.
#include "engine/fast/PixelCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace veltrane {
namespace {

using TStretches = std::vector<std::pair<int32_t, int32_t>>;  // (X, Pixels)

TStretches Uncovered(const std::vector<bool>& Row, int32_t Left, int32_t Right) {
  TStretches stretches;
  for (int32_t x = Left; x <= Right; ++x) {
    if (Row[x]) continue;
    if (!stretches.empty() && stretches.back().first + stretches.back().second == x) {
      ++stretches.back().second;
    } else {
      stretches.push_back({x, 1});
    }
  }
  return stretches;
}

TEST(PixelCoverage, ReportsExactlyThePixelsNotCoveredBefore) {
  std::mt19937 random(20261217);
  for (const int32_t width : {1, 63, 64, 65, 600, 4096}) {
    const int32_t height = 5;
    TPixelCoverage coverage;
    coverage.Resize(width, height);
    for (int pass = 0; pass < 3; ++pass) {
      coverage.ClearRows(0, height);
      std::vector<std::vector<bool>> expected(height, std::vector<bool>(width, false));
      // Short runs first, then long ones, so that rows fill up and full
      // words and whole covered runs are met.
      for (int call = 0; call < 400; ++call) {
        const int32_t y = static_cast<int32_t>(random() % height);
        const int32_t longest = call < 200 ? 8 : width;
        const int32_t left = static_cast<int32_t>(random() % width);
        const int32_t right = std::min(width - 1, left + static_cast<int32_t>(random() % longest));
        TStretches painted;
        const int32_t count = coverage.Cover(y, left, right, [&](int32_t X, int32_t Pixels) {
          painted.push_back({X, Pixels});
        });
        const TStretches want = Uncovered(expected[y], left, right);
        ASSERT_EQ(painted, want) << "width " << width << ", row " << y << ", " << left << ".."
                                 << right;
        int32_t wantCount = 0;
        for (const auto& [X, Pixels] : want)
          wantCount += Pixels;
        ASSERT_EQ(count, wantCount);
        for (int32_t x = left; x <= right; ++x)
          expected[y][x] = true;
      }
      // Everything left open is still open: covering each row whole reports it.
      for (int32_t y = 0; y < height; ++y) {
        TStretches painted;
        coverage.Cover(y, 0, width - 1, [&](int32_t X, int32_t Pixels) {
          painted.push_back({X, Pixels});
        });
        ASSERT_EQ(painted, Uncovered(expected[y], 0, width - 1));
      }
    }
  }
}

TEST(PixelCoverage, ClearingSomeRowsLeavesTheOthersCovered) {
  TPixelCoverage coverage;
  coverage.Resize(600, 4);
  coverage.ClearRows(0, 4);
  const auto nothing = [](int32_t, int32_t) {};
  for (int32_t y = 0; y < 4; ++y)
    EXPECT_EQ(coverage.Cover(y, 0, 599, nothing), 600);
  coverage.ClearRows(2, 4);
  EXPECT_EQ(coverage.Cover(1, 0, 599, nothing), 0);
  EXPECT_EQ(coverage.Cover(2, 10, 19, nothing), 10);
  EXPECT_EQ(coverage.Cover(3, 599, 599, nothing), 1);
}

}  // namespace
}  // namespace veltrane
