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
  TFacet F;
  F.Depth = Depth;
  for (int k = 0; k < 4; ++k)
    F.Corner[k] = {static_cast<double>(Index), -1.0 * k, 0.5 * Index};
  return F;
}

TEST(FacetOrder, NamesTheRecordsThatSortFacetsLeavesAtEachIndex) {
  // From all depths equal (every exchange decides) to all distinct.
  for (const int DistinctDepths : {1, 3, 40, 1000000}) {
    SCOPED_TRACE(DistinctDepths);
    std::mt19937 Random(7 + DistinctDepths);
    std::uniform_int_distribution<int> Depth(0, DistinctDepths - 1);
    auto Sorted = std::make_unique<TFacetStore>();  // sorted in place, band by band
    auto Filled = std::make_unique<TFacetStore>();  // as filled, never moved
    TFacetOrder Order;
    int32_t Count = 0;
    for (int Band = 0; Band < 30; ++Band) {
      for (int Cell = 0; Cell < 21; ++Cell, ++Count) {
        const TFacet F = Labelled(Count, 0.25 * Depth(Random));
        (*Sorted)[Count] = F;
        (*Filled)[Count] = F;
        Order.Append(F.Depth, Count);
      }
      SortFacets(*Sorted, 0, Count - 1);
      if (Band % 2 == 0) {
        Order.Sort(0, Count - 1);
      } else {
        Order.SortFilled(0, Count - 1);
      }
      for (int32_t k = 0; k < Count; ++k) {
        ASSERT_EQ(Order.FacetAt(k), (*Sorted)[k].Corner[0].x) << "band " << Band << " index " << k;
        ASSERT_EQ(Order.DepthAt(k), (*Sorted)[k].Depth);
      }
    }
    // Moved into the order, the records stand exactly where SortFacets put
    // them; a second move changes nothing.
    for (int Times = 0; Times < 2; ++Times) {
      Order.ApplyTo(*Filled);
      EXPECT_EQ(std::memcmp(Filled->data(), Sorted->data(), sizeof(TFacet) * Count), 0);
    }
  }
}

// Depths of both signs, zeros of both signs (equal depths), neighbouring
// doubles, whole ranges of bits: where no two depths are equal SortFilled
// puts the order together another way than where some are, and both must
// name the records that SortFacets leaves.
TEST(FacetOrder, NamesTheQuicksortsRecordsForDepthsOfEveryKind) {
  std::mt19937_64 Random(2026);
  const auto RandomDepth = [&Random](int Kind) {
    switch (Kind) {
      case 0:  // any finite double, by its bits
        for (;;) {
          const double Depth = std::bit_cast<double>(Random());
          if (std::isfinite(Depth)) return Depth;
        }
      case 1:  // neighbours of a few values, of both signs
        return std::nextafter((Random() % 2 ? -1.0 : 1.0) * static_cast<double>(Random() % 4),
                              Random() % 2 ? 1e9 : -1e9);
      default:  // depths as a rendering has them
        return 20 + std::uniform_real_distribution<double>(0, 10)(Random);
    }
  };
  for (int Trial = 0; Trial < 300; ++Trial) {
    const int Kind = Trial % 3;
    const int32_t Count = 2 + static_cast<int32_t>(Random() % 400);
    auto Sorted = std::make_unique<TFacetStore>();
    TFacetOrder Order;
    for (int32_t k = 0; k < Count; ++k) {
      double Depth = RandomDepth(Kind);
      if (Trial % 5 == 0 && k % 50 == 7) Depth = (*Sorted)[k / 2].Depth;  // now and then a tie
      if (Trial % 7 == 0 && k < 2) Depth = k == 0 ? 0.0 : -0.0;
      (*Sorted)[k] = Labelled(k, Depth);
      Order.Append(Depth, k);
    }
    const int32_t L = Trial % 4 == 0 ? Count / 3 : 0;
    SortFacets(*Sorted, L, Count - 1);
    Order.SortFilled(L, Count - 1);
    for (int32_t k = 0; k < Count; ++k)
      ASSERT_EQ(Order.FacetAt(k), (*Sorted)[k].Corner[0].x) << "trial " << Trial << " index " << k;
  }
}

TEST(FacetOrder, SortsOnlyItsRange) {
  TFacetOrder Order;
  const double Depths[] = {9, 3, 1, 2, 0};
  for (int32_t k = 0; k < 5; ++k)
    Order.Append(Depths[k], k);
  Order.Sort(1, 3);
  const std::vector<int32_t> Expected{0, 2, 3, 1, 4};
  for (int32_t k = 0; k < 5; ++k)
    EXPECT_EQ(Order.FacetAt(k), Expected[k]);
}

}  // namespace
}  // namespace veltrane
