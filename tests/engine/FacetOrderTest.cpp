// The sort on light keys against SortFacets moving whole records: the same
// record at every index, after every sort of a store that grows band by band
// as the progressive rendering grows it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/FacetOrder.h"
#include "engine/Facets.h"
#include "reference/SortFacets.h"

namespace veltrane {
namespace {

// A record that names itself: its corners carry its index in the store as
// filled.
TFacet Labelled(int32_t Index, double Depth) {
  TFacet f;
  f.Depth = Depth;
  for (int k = 0; k < 4; ++k)
    f.Corner[k] = {static_cast<double>(Index), -1.0 * k, 0.5 * Index};
  return f;
}

TEST(FacetOrder, NamesTheRecordsThatSortFacetsLeavesAtEachIndex) {
  // From all depths equal (every exchange decides) to all distinct.
  for (const int distinctDepths : {1, 3, 40, 1000000}) {
    SCOPED_TRACE(distinctDepths);
    std::mt19937 random(7 + distinctDepths);
    std::uniform_int_distribution<int> depth(0, distinctDepths - 1);
    auto sorted = std::make_unique<TFacetStore>();  // sorted in place, band by band
    auto filled = std::make_unique<TFacetStore>();  // as filled, never moved
    TFacetOrder order;
    int32_t count = 0;
    for (int band = 0; band < 30; ++band) {
      for (int cell = 0; cell < 21; ++cell, ++count) {
        const TFacet f = Labelled(count, 0.25 * depth(random));
        (*sorted)[count] = f;
        (*filled)[count] = f;
        order.Append(f.Depth, count);
      }
      SortFacets(*sorted, 0, count - 1);
      if (band % 2 == 0) {
        order.Sort(0, count - 1);
      } else {
        order.SortFilled(0, count - 1);
      }
      for (int32_t k = 0; k < count; ++k) {
        ASSERT_EQ(order.FacetAt(k), (*sorted)[k].Corner[0].x) << "band " << band << " index " << k;
        ASSERT_EQ(order.DepthAt(k), (*sorted)[k].Depth);
      }
    }
    // Moved into the order, the records stand exactly where SortFacets put
    // them; a second move changes nothing.
    for (int times = 0; times < 2; ++times) {
      order.ApplyTo(*filled);
      EXPECT_EQ(std::memcmp(filled->data(), sorted->data(), sizeof(TFacet) * count), 0);
    }
  }
}

// Depths of both signs, zeros of both signs (equal depths), neighbouring
// doubles, whole ranges of bits: where no two depths are equal SortFilled
// puts the order together another way than where some are, and both must
// name the records that SortFacets leaves.
TEST(FacetOrder, NamesTheQuicksortsRecordsForDepthsOfEveryKind) {
  std::mt19937_64 random(2026);
  const auto randomDepth = [&random](int Kind) {
    switch (Kind) {
      case 0:  // any finite double, by its bits
        for (;;) {
          const double depth = std::bit_cast<double>(random());
          if (std::isfinite(depth)) return depth;
        }
      case 1:  // neighbours of a few values, of both signs
        return std::nextafter((random() % 2 ? -1.0 : 1.0) * static_cast<double>(random() % 4),
                              random() % 2 ? 1e9 : -1e9);
      default:  // depths as a rendering has them
        return 20 + std::uniform_real_distribution<double>(0, 10)(random);
    }
  };
  for (int trial = 0; trial < 300; ++trial) {
    const int kind = trial % 3;
    const int32_t count = 2 + static_cast<int32_t>(random() % 400);
    auto sorted = std::make_unique<TFacetStore>();
    TFacetOrder order;
    for (int32_t k = 0; k < count; ++k) {
      double depth = randomDepth(kind);
      if (trial % 5 == 0 && k % 50 == 7) depth = (*sorted)[k / 2].Depth;  // now and then a tie
      if (trial % 7 == 0 && k < 2) depth = k == 0 ? 0.0 : -0.0;
      (*sorted)[k] = Labelled(k, depth);
      order.Append(depth, k);
    }
    const int32_t l = trial % 4 == 0 ? count / 3 : 0;
    SortFacets(*sorted, l, count - 1);
    order.SortFilled(l, count - 1);
    for (int32_t k = 0; k < count; ++k)
      ASSERT_EQ(order.FacetAt(k), (*sorted)[k].Corner[0].x) << "trial " << trial << " index " << k;
  }
}

TEST(FacetOrder, SortsOnlyItsRange) {
  TFacetOrder order;
  const double depths[] = {9, 3, 1, 2, 0};
  for (int32_t k = 0; k < 5; ++k)
    order.Append(depths[k], k);
  order.Sort(1, 3);
  const std::vector<int32_t> expected{0, 2, 3, 1, 4};
  for (int32_t k = 0; k < 5; ++k)
    EXPECT_EQ(order.FacetAt(k), expected[k]);
}

}  // namespace
}  // namespace veltrane
