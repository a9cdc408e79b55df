// The sort on light keys against SortFacets moving whole records: the same
// record at every index, after every sort of a store that grows band by band
// as the progressive rendering grows it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "controlpanel/FacetOrder.h"
#include "controlpanel/Facets.h"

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
      Order.Sort(0, Count - 1);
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
