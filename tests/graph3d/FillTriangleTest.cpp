/*
 * Fills triangles on a cleared 600 x 600 image and checks the result by reading the pixels back.
 * Small triangles are compared with row spans written out in full, while large ones are held to
 * general rules: the edges are covered, each painted row is one unbroken span, and only the fill
 * colour appears. The remaining tests cover triangles that are refused whole and the drawing order
 * of two that overlap. Corner order must not matter, so the small cases run through their
 * permutations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "RasterFixture.h"

namespace veltrane::test {
namespace {

using FillTriangle = RasterTest;  // NOLINT(readability-identifier-naming): a suite's name
using TCorners = std::array<TPixelPoint, 3>;

constexpr TRgb kFill{143, 235, 255};

std::string Describe(const TCorners& T) {
  return ::testing::PrintToString(T[0]) + " " + ::testing::PrintToString(T[1]) + " " +
         ::testing::PrintToString(T[2]);
}

// The sort and the permutation loop must share this one ordering, since next_permutation steps
// through the arrangements in the order its comparison defines.
bool ColumnThenRow(TPixelPoint P, TPixelPoint Q) {
  return std::pair(P.x, P.y) < std::pair(Q.x, Q.y);
}

// The fill is the same whatever order the corners come in: the three edges
// are the same lines.
TEST_F(FillTriangle, FillsEachRowBetweenItsOutermostEdgePixels) {
  // In the second case the edge from (1,1) to (6,3) paints columns 3 and 4 of row 2, and the edge
  // from (1,1) to (2,5) paints column 1, so row 2 runs from 1 to 4.
  const struct {
    TCorners Corners;
    TRowSpans Rows;
  } cases[] = {
      {{{{0, 0}, {4, 0}, {0, 4}}},
       {{0, {0, 4}}, {1, {0, 3}}, {2, {0, 2}}, {3, {0, 1}}, {4, {0, 0}}}},
      {{{{1, 1}, {6, 3}, {2, 5}}},
       {{1, {1, 2}}, {2, {1, 4}}, {3, {1, 6}}, {4, {2, 5}}, {5, {2, 3}}}},
      {{{{599, 599}, {595, 599}, {599, 595}}},
       {{595, {599, 599}},
        {596, {598, 599}},
        {597, {597, 599}},
        {598, {596, 599}},
        {599, {595, 599}}}},
      // Degenerate triangles follow the same rule.
      {{{{2, 3}, {2, 3}, {2, 3}}}, {{3, {2, 2}}}},
      {{{{1, 1}, {5, 1}, {3, 1}}}, {{1, {1, 5}}}},
      {{{{4, 2}, {4, 6}, {4, 4}}},
       {{2, {4, 4}}, {3, {4, 4}}, {4, {4, 4}}, {5, {4, 4}}, {6, {4, 4}}}},
  };
  for (const auto& c : cases) {
    TCorners corners = c.Corners;
    // The permutations start from the sorted arrangement because next_permutation stops after the
    // last one; from any other start the earlier orders would be missed. Three distinct corners
    // give six fills, three equal corners just one.
    std::sort(corners.begin(), corners.end(), ColumnThenRow);
    do {
      SCOPED_TRACE(Describe(corners));
      Clear();
      draw_.FillTriangle(corners[0], corners[1], corners[2], kFill.R, kFill.G, kFill.B);
      EXPECT_EQ(Painted(), SpansToPixels(c.Rows));
      EXPECT_EQ(PixelsOf(draw_, kFill), SpansToPixels(c.Rows));
    } while (std::next_permutation(corners.begin(), corners.end(), ColumnThenRow));
  }
}

TEST_F(FillTriangle, IsSkippedWholeWhenACornerLiesOutsideTheImage) {
  const TCorners refused[] = {
      {{{10, 10}, {600, 20}, {30, 40}}},  // one past the last column
      {{{10, 10}, {20, 600}, {30, 40}}},  // one past the last row
      {{{-1, 10}, {20, 20}, {30, 40}}},  {{{10, 10}, {20, 20}, {30, -1}}},
      {{{0, 0}, {599, 0}, {600, 599}}},
  };
  const TDraw3D before = draw_;
  for (const auto& t : refused) {
    draw_.FillTriangle(t[0], t[1], t[2], kFill.R, kFill.G, kFill.B);
    EXPECT_EQ(DifferingPixels(draw_, before), TPixelSet{}) << Describe(t);
  }
}

// Whatever the shape, the fill covers its edges, paints one unbroken span per
// row, and leaves no marker pixel behind.
TEST_F(FillTriangle, CoversItsEdgesAndLeavesNoMarker) {
  const TCorners triangles[] = {
      {{{0, 0}, {599, 0}, {0, 599}}},         {{{599, 599}, {0, 300}, {300, 0}}},
      {{{10, 10}, {500, 12}, {11, 13}}},      {{{0, 0}, {5, 2}, {10, 4}}},
      {{{100, 100}, {101, 300}, {102, 100}}}, {{{300, 10}, {20, 590}, {580, 400}}},
      {{{50, 50}, {53, 51}, {49, 55}}},
  };
  TDraw3D edges;
  edges.SetImageSize(600, 600);
  for (const auto& t : triangles) {
    SCOPED_TRACE(Describe(t));
    Clear();
    draw_.FillTriangle(t[0], t[1], t[2], kFill.R, kFill.G, kFill.B);
    EXPECT_TRUE(PixelsOf(draw_, kMarker).empty());

    const TPixelSet painted = Painted();
    // The edge image is cleared for each triangle, or the edges of earlier triangles would be
    // demanded of this one too. The line colour only has to differ from the background.
    edges.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    edges.DrawLine(t[0], t[1], 1, 2, 3);
    edges.DrawLine(t[1], t[2], 1, 2, 3);
    edges.DrawLine(t[0], t[2], 1, 2, 3);
    const TPixelSet edgePixels = PixelsNotOf(edges, kBackground);
    EXPECT_TRUE(
        std::includes(painted.begin(), painted.end(), edgePixels.begin(), edgePixels.end()));

    TRowSpans spans;
    // The set is ordered by column and then row, so a row's columns arrive in rising order: the
    // first sets both ends of its span and later ones move the last. Columns 2, 3 and 5 would give
    // the span 2..5, whose column 4 then fails the comparison below.
    for (const auto& [x, y] : painted) {
      auto [it, fresh] = spans.try_emplace(y, x, x);
      if (!fresh) it->second.second = x;
    }
    EXPECT_EQ(painted, SpansToPixels(spans));
    EXPECT_EQ(PixelsOf(draw_, kFill), painted);
  }
}

TEST_F(FillTriangle, TheLaterTriangleWinsWhereTheyOverlap) {
  const TCorners first{{{10, 10}, {60, 15}, {20, 50}}};
  const TCorners second{{{30, 20}, {70, 40}, {15, 45}}};
  const TRgb firstColour{255, 188, 112}, secondColour{12, 34, 56};

  draw_.FillTriangle(first[0], first[1], first[2], firstColour.R, firstColour.G, firstColour.B);
  const TPixelSet firstAlone = Painted();
  Clear();
  draw_.FillTriangle(second[0], second[1], second[2], secondColour.R, secondColour.G,
                     secondColour.B);
  const TPixelSet secondAlone = Painted();

  Clear();
  draw_.FillTriangle(first[0], first[1], first[2], firstColour.R, firstColour.G, firstColour.B);
  draw_.FillTriangle(second[0], second[1], second[2], secondColour.R, secondColour.G,
                     secondColour.B);
  TPixelSet firstLeft;
  std::set_difference(firstAlone.begin(), firstAlone.end(), secondAlone.begin(), secondAlone.end(),
                      std::inserter(firstLeft, firstLeft.end()));
  // Without a shared pixel the drawing order would have no effect, and the two checks below would
  // hold whichever triangle won.
  ASSERT_LT(firstLeft.size(), firstAlone.size()) << "the triangles must overlap";
  EXPECT_EQ(PixelsOf(draw_, secondColour), secondAlone);
  EXPECT_EQ(PixelsOf(draw_, firstColour), firstLeft);
}

}  // namespace
}  // namespace veltrane::test
