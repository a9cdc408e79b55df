/*
 * Draws lines on a cleared 600 x 600 image and compares the pixels read back, as a set of (column,
 * row) pairs, with sets written out in the cases. One test fixes which pixels a line covers, one
 * the byte order of its colour, and one that a line with an endpoint outside the image paints
 * nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RasterFixture.h"

namespace veltrane::test {
namespace {

using DrawLine = RasterTest;  // NOLINT(readability-identifier-naming): a suite's name

struct TLineCase {
  TPixelPoint A, B;
  TPixelSet Expected;
};

TEST_F(DrawLine, PaintsTheBresenhamPixelsWithoutSteppingOnTies) {
  // Swapping the endpoints must not move a pixel: the line between (1,0) and (0,2) passes column
  // 0.5 at row 1, and both orders are expected to paint (0,1), on the side of the left endpoint.
  const TLineCase cases[] = {
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {{5, 2}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      // Ties: an error term of exactly 0 does not step the minor axis.
      {{0, 0}, {2, 1}, {{0, 0}, {1, 0}, {2, 1}}},
      {{2, 1}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}}},
      {{0, 0}, {1, 2}, {{0, 0}, {0, 1}, {1, 2}}},
      {{0, 2}, {1, 0}, {{0, 2}, {0, 1}, {1, 0}}},
      {{1, 0}, {0, 2}, {{0, 2}, {0, 1}, {1, 0}}},
      {{0, 3}, {4, 1}, {{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 1}}},
      // Vertical, horizontal, diagonal and a single pixel.
      {{3, 5}, {3, 2}, {{3, 2}, {3, 3}, {3, 4}, {3, 5}}},
      {{3, 2}, {3, 5}, {{3, 2}, {3, 3}, {3, 4}, {3, 5}}},
      {{7, 4}, {2, 4}, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}},
      {{4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
      {{3, 3}, {3, 3}, {{3, 3}}},
      // The last column and row are inside.
      {{599, 597}, {599, 599}, {{599, 597}, {599, 598}, {599, 599}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << ::testing::PrintToString(c.A) << " to "
                                      << ::testing::PrintToString(c.B));
    Clear();
    draw_.DrawLine(c.A, c.B, 10, 20, 30);
    EXPECT_EQ(Painted(), c.Expected);
    EXPECT_EQ(PixelsOf(draw_, {10, 20, 30}), c.Expected);
  }
}

TEST_F(DrawLine, StoresTheColourAsBlueGreenRed) {
  draw_.DrawLine({4, 7}, {4, 7}, 10, 20, 30);
  const uint8_t* pixel = draw_.ScanLine(7) + 3 * 4;
  EXPECT_EQ(pixel[0], 30);
  EXPECT_EQ(pixel[1], 20);
  EXPECT_EQ(pixel[2], 10);
}

TEST_F(DrawLine, PaintsNothingWhenAnEndpointLiesOutsideTheImage) {
  // Lines are refused whole, not clipped: the one from (3,-1) to (3,599) has 600 positions inside
  // the image and still paints none of them.
  const std::vector<std::pair<TPixelPoint, TPixelPoint>> refused = {
      {{-1, 0}, {5, 5}},    {{5, 5}, {-1, 0}},        {{0, 0}, {600, 5}},
      {{600, 5}, {0, 0}},   {{3, 0}, {3, 600}},       {{3, -1}, {3, 599}},
      {{0, 0}, {599, 600}}, {{600, 600}, {600, 600}}, {{-5, -5}, {-1, -1}}};
  const TDraw3D before = draw_;
  for (const auto& [a, b] : refused) {
    draw_.DrawLine(a, b, 10, 20, 30);
    EXPECT_EQ(DifferingPixels(draw_, before), TPixelSet{})
        << "from " << ::testing::PrintToString(a) << " to " << ::testing::PrintToString(b);
  }
}

}  // namespace
}  // namespace veltrane::test
