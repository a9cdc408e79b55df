// The corners of a rendering, kept by the exact bits of (r, s).
#include <gtest/gtest.h>

#include <cmath>

#include "common/FloatError.h"
#include "engine/CornerTable.h"
#include "graph3d/CornerPixel.h"

namespace veltrane {
namespace {

TEST(CornerTable, KnowsACornerOnlyByTheExactBitsOfBothParameters) {
  TCornerTable Table;
  Table.Clear();
  const int32_t Entry = Table.Add(0.0, 0.1, {1, 2, 3});
  EXPECT_EQ(Table.Find(0.0, 0.1), Entry);
  EXPECT_EQ(Table.Point(Entry), (TPoint3D{1, 2, 3}));
  EXPECT_EQ(Table.Find(-0.0, 0.1), TCornerTable::kNone);  // equal values, other bits
  EXPECT_EQ(Table.Find(0.0, std::nextafter(0.1, 1.0)), TCornerTable::kNone);
  EXPECT_EQ(Table.Find(0.1, 0.0), TCornerTable::kNone);
  Table.Clear();
  EXPECT_EQ(Table.Find(0.0, 0.1), TCornerTable::kNone);
}

// Far more corners than the table starts with: it grows and loses none.
TEST(CornerTable, KeepsEveryCornerOfALargeGrid) {
  TCornerTable Table;
  Table.Clear();
  const auto R = [](int i) { return -3.14 + 0.0785 * i; };
  const auto S = [](int j) { return 1e-3 * j; };
  for (int i = 0; i < 300; ++i)
    for (int j = 0; j < 100; ++j)
      ASSERT_EQ(Table.Add(R(i), S(j), {R(i), S(j), 0.0 + i + j}), i * 100 + j);
  for (int i = 0; i < 300; ++i) {
    for (int j = 0; j < 100; ++j) {
      const int32_t Entry = Table.Find(R(i), S(j));
      ASSERT_EQ(Entry, i * 100 + j);
      ASSERT_EQ(Table.Point(Entry), (TPoint3D{R(i), S(j), 0.0 + i + j}));
    }
  }
  EXPECT_EQ(Table.Find(R(300), S(0)), TCornerTable::kNone);
}

// FindOrAdd finds what Add recorded and records the rest, growing the
// table on the way, in the entries' order.
TEST(CornerTable, FindsOrAddsInOneLookUp) {
  TCornerTable Table;
  Table.Clear();
  const auto R = [](int i) { return -3.14 + 0.0785 * i; };
  for (int i = 0; i < 3000; ++i)
    Table.Add(R(i), 0.5, {R(i), 0.5, 0});
  for (int i = 0; i < 9000; ++i) {
    bool Added = true;
    ASSERT_EQ(Table.FindOrAdd(R(i), 0.5, Added), i);
    ASSERT_EQ(Added, i >= 3000);
  }
  bool Added = false;
  EXPECT_EQ(Table.FindOrAdd(-R(0), -0.5, Added), 9000);
  EXPECT_TRUE(Added);
  EXPECT_EQ(Table.Entries(), 9001);
  EXPECT_EQ(Table.Find(R(8999), 0.5), 8999);
}

TEST(CornerTable, GivesTheCornerPixelAndRaisesItsFaultEveryTime) {
  TDraw3D Draw3D;
  Draw3D.SetImageSize(600, 600);
  Draw3D.SetWorldWindow(-10, 10, -10, 10);
  Draw3D.SetEye(Draw3D.Eye, 30, 25, 40);
  TCornerTable Table;
  Table.Clear();
  const int32_t Ordinary = Table.Add(0, 0, {1, -2, 3});
  const int32_t AtTheEye = Table.Add(1, 0, Draw3D.Eye);
  for (int Times = 0; Times < 2; ++Times) {
    EXPECT_EQ(Table.Pixel(Ordinary, Draw3D), CornerPixel(Draw3D, {1, -2, 3}));
    EXPECT_THROW(Table.Pixel(AtTheEye, Draw3D), EFloatError);
  }
}

TEST(CornerTable, RecordsEachFacetsCornersAndNoneForOthers) {
  TCornerTable Table;
  Table.Clear();
  Table.SetFacetCorners(21, {4, 5, 6, 7});
  EXPECT_EQ(Table.FacetCorners(21), (TCornerTable::TFacetCorners{4, 5, 6, 7}));
  for (const int32_t Other : {0, 20, 22, 5000})
    EXPECT_EQ(Table.FacetCorners(Other)[0], TCornerTable::kNone) << Other;
  Table.Clear();
  EXPECT_EQ(Table.FacetCorners(21)[3], TCornerTable::kNone);
}

}  // namespace
}  // namespace veltrane
