// The corners of a rendering, kept by the exact bits of (r, s).
#include <gtest/gtest.h>

#include <cmath>

#include "common/FloatError.h"
#include "engine/CornerTable.h"
#include "graph3d/CornerPixel.h"

namespace veltrane {
namespace {

// A corner is found only if both r and s match bit for bit, so a lookup that compares values or
// allows a tolerance fails here.
TEST(CornerTable, KnowsACornerOnlyByTheExactBitsOfBothParameters) {
  TCornerTable table;
  table.Clear();
  const int32_t entry = table.Add(0.0, 0.1, {1, 2, 3});
  EXPECT_EQ(table.Find(0.0, 0.1), entry);
  EXPECT_EQ(table.Point(entry), (TPoint3D{1, 2, 3}));
  EXPECT_EQ(table.Find(-0.0, 0.1), TCornerTable::kNone);  // equal values, other bits
  EXPECT_EQ(table.Find(0.0, std::nextafter(0.1, 1.0)), TCornerTable::kNone);
  // The same two numbers swapped: r and s are not interchangeable in the key.
  EXPECT_EQ(table.Find(0.1, 0.0), TCornerTable::kNone);
  table.Clear();
  EXPECT_EQ(table.Find(0.0, 0.1), TCornerTable::kNone);
}

// Far more corners than the table starts with: it grows and loses none.
TEST(CornerTable, KeepsEveryCornerOfALargeGrid) {
  TCornerTable table;
  table.Clear();
  const auto r = [](int I) { return -3.14 + 0.0785 * I; };
  const auto s = [](int J) { return 1e-3 * J; };
  // Entries are numbered from 0 in the order they are added, so corner (2, 5) must become entry 2
  // * 100 + 5 = 205.
  for (int i = 0; i < 300; ++i)
    for (int j = 0; j < 100; ++j)
      ASSERT_EQ(table.Add(r(i), s(j), {r(i), s(j), 0.0 + i + j}), i * 100 + j);
  // Looked up only after all 30000 are in, so growth must have kept both the numbers and the
  // points of early entries.
  for (int i = 0; i < 300; ++i) {
    for (int j = 0; j < 100; ++j) {
      const int32_t entry = table.Find(r(i), s(j));
      ASSERT_EQ(entry, i * 100 + j);
      ASSERT_EQ(table.Point(entry), (TPoint3D{r(i), s(j), 0.0 + i + j}));
    }
  }
  EXPECT_EQ(table.Find(r(300), s(0)), TCornerTable::kNone);
}

// FindOrAdd finds what Add recorded and records the rest, growing the
// table on the way, in the entries' order.
TEST(CornerTable, FindsOrAddsInOneLookUp) {
  TCornerTable table;
  table.Clear();
  const auto r = [](int I) { return -3.14 + 0.0785 * I; };
  for (int i = 0; i < 3000; ++i)
    table.Add(r(i), 0.5, {r(i), 0.5, 0});
  for (int i = 0; i < 9000; ++i) {
    // Starts as true so that FindOrAdd has to write false itself for the first 3000, which Add
    // recorded.
    bool added = true;
    ASSERT_EQ(table.FindOrAdd(r(i), 0.5, added), i);
    ASSERT_EQ(added, i >= 3000);
  }
  bool added = false;
  // s is -0.5 where every earlier corner has 0.5, so this one is new and takes the number after
  // 8999.
  EXPECT_EQ(table.FindOrAdd(-r(0), -0.5, added), 9000);
  EXPECT_TRUE(added);
  EXPECT_EQ(table.Entries(), 9001);
  EXPECT_EQ(table.Find(r(8999), 0.5), 8999);
}

TEST(CornerTable, GivesTheCornerPixelAndRaisesItsFaultEveryTime) {
  TDraw3D draw3D;
  draw3D.SetImageSize(600, 600);
  draw3D.SetWorldWindow(-10, 10, -10, 10);
  draw3D.SetEye(draw3D.Eye, 30, 25, 40);
  TCornerTable table;
  table.Clear();
  const int32_t ordinary = table.Add(0, 0, {1, -2, 3});
  // Added after SetEye, so the point is exactly the eye in use, which has no projection.
  const int32_t atTheEye = table.Add(1, 0, draw3D.Eye);
  // The second round asks for the same entries again: the pixel must stay the same, and the fault
  // must be raised again rather than give way to a pixel.
  for (int times = 0; times < 2; ++times) {
    EXPECT_EQ(table.Pixel(ordinary, draw3D), CornerPixel(draw3D, {1, -2, 3}));
    EXPECT_THROW(table.Pixel(atTheEye, draw3D), EFloatError);
  }
}

TEST(CornerTable, RecordsEachFacetsCornersAndNoneForOthers) {
  TCornerTable table;
  table.Clear();
  table.SetFacetCorners(21, {4, 5, 6, 7});
  EXPECT_EQ(table.FacetCorners(21), (TCornerTable::TFacetCorners{4, 5, 6, 7}));
  // Both neighbours of 21, the first index and one far beyond any facet set must all answer kNone.
  for (const int32_t other : {0, 20, 22, 5000})
    EXPECT_EQ(table.FacetCorners(other)[0], TCornerTable::kNone) << other;
  // Clear must drop the facets' records along with the corners, since their entry numbers would
  // otherwise point at corners of the next filling.
  table.Clear();
  EXPECT_EQ(table.FacetCorners(21)[3], TCornerTable::kNone);
}

}  // namespace
}  // namespace veltrane
