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
  TStretches Stretches;
  for (int32_t X = Left; X <= Right; ++X) {
    if (Row[X]) continue;
    if (!Stretches.empty() && Stretches.back().first + Stretches.back().second == X) {
      ++Stretches.back().second;
    } else {
      Stretches.push_back({X, 1});
    }
  }
  return Stretches;
}

TEST(PixelCoverage, ReportsExactlyThePixelsNotCoveredBefore) {
  std::mt19937 Random(20261217);
  for (const int32_t Width : {1, 63, 64, 65, 600, 4096}) {
    const int32_t Height = 5;
    TPixelCoverage Coverage;
    Coverage.Resize(Width, Height);
    for (int Pass = 0; Pass < 3; ++Pass) {
      Coverage.ClearRows(0, Height);
      std::vector<std::vector<bool>> Expected(Height, std::vector<bool>(Width, false));
      // Short runs first, then long ones, so that rows fill up and full
      // words and whole covered runs are met.
      for (int Call = 0; Call < 400; ++Call) {
        const int32_t Y = static_cast<int32_t>(Random() % Height);
        const int32_t Longest = Call < 200 ? 8 : Width;
        const int32_t Left = static_cast<int32_t>(Random() % Width);
        const int32_t Right = std::min(Width - 1, Left + static_cast<int32_t>(Random() % Longest));
        TStretches Painted;
        const int32_t Count = Coverage.Cover(Y, Left, Right, [&](int32_t X, int32_t Pixels) {
          Painted.push_back({X, Pixels});
        });
        const TStretches Want = Uncovered(Expected[Y], Left, Right);
        ASSERT_EQ(Painted, Want) << "width " << Width << ", row " << Y << ", " << Left << ".."
                                 << Right;
        int32_t WantCount = 0;
        for (const auto& [X, Pixels] : Want)
          WantCount += Pixels;
        ASSERT_EQ(Count, WantCount);
        for (int32_t X = Left; X <= Right; ++X)
          Expected[Y][X] = true;
      }
      // Everything left open is still open: covering each row whole reports it.
      for (int32_t Y = 0; Y < Height; ++Y) {
        TStretches Painted;
        Coverage.Cover(Y, 0, Width - 1, [&](int32_t X, int32_t Pixels) {
          Painted.push_back({X, Pixels});
        });
        ASSERT_EQ(Painted, Uncovered(Expected[Y], 0, Width - 1));
      }
    }
  }
}

TEST(PixelCoverage, ClearingSomeRowsLeavesTheOthersCovered) {
  TPixelCoverage Coverage;
  Coverage.Resize(600, 4);
  Coverage.ClearRows(0, 4);
  const auto Nothing = [](int32_t, int32_t) {};
  for (int32_t Y = 0; Y < 4; ++Y)
    EXPECT_EQ(Coverage.Cover(Y, 0, 599, Nothing), 600);
  Coverage.ClearRows(2, 4);
  EXPECT_EQ(Coverage.Cover(1, 0, 599, Nothing), 0);
  EXPECT_EQ(Coverage.Cover(2, 10, 19, Nothing), 10);
  EXPECT_EQ(Coverage.Cover(3, 599, 599, Nothing), 1);
}

}  // namespace
}  // namespace veltrane
