// The depth sort: its exact order among equal depths, which decides the
// paint order, and its safety on adversarial orders.
#include <gtest/gtest.h>

#include <pthread.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Facets.h"
#include "reference/SortFacets.h"

namespace veltrane {
namespace {

// Each facet is labelled by its corner 0's x, so the test can follow it.
void Load(TFacetStore& Store, const std::vector<double>& Depths) {
  for (size_t k = 0; k < Depths.size(); ++k) {
    Store[k] = TFacet{};
    Store[k].Depth = Depths[k];
    Store[k].Corner[0].x = static_cast<double>(k);
    Store[k].Corner[3].z = -static_cast<double>(k);  // the whole record moves
  }
}

std::string Labels(const TFacetStore& Store, size_t Count, const std::string& Names) {
  std::string Order;
  for (size_t k = 0; k < Count; ++k) {
    const auto Label = static_cast<size_t>(Store[k].Corner[0].x);
    EXPECT_EQ(Store[k].Corner[3].z, -Store[k].Corner[0].x);
    Order += Names[Label];
  }
  return Order;
}

struct TSortCase {
  std::vector<double> Depths;
  std::string Names;     // the label of each facet, by its starting index
  std::string Expected;  // the labels in their final order
};

TEST(SortFacets, LeavesEqualDepthsInTheOrderOfItsExactProcedure) {
  const TSortCase Cases[] = {
      {{7}, "A", "A"},
      {{3, 1, 2}, "cab", "abc"},
      {{5, 5, 5}, "ABC", "CBA"},
      {{4, 4, 4, 4}, "abcd", "cdab"},
      {{2, 1, 2, 1, 2}, "AxByC", "yxCAB"},
      {{1, 2}, "ab", "ab"},
      {{2, 1}, "ba", "ab"},
      {{3, 3, 1, 2, 3}, "PQabR", "abRQP"},
  };
  auto Store = std::make_unique<TFacetStore>();
  for (const auto& C : Cases) {
    Load(*Store, C.Depths);
    SortFacets(*Store, 0, static_cast<int32_t>(C.Depths.size()) - 1);
    EXPECT_EQ(Labels(*Store, C.Depths.size(), C.Names), C.Expected) << C.Names;
  }
}

TEST(SortFacets, TouchesOnlyItsRange) {
  auto Store = std::make_unique<TFacetStore>();
  Load(*Store, {9, 3, 1, 2, 0});
  SortFacets(*Store, 1, 3);
  EXPECT_EQ(Labels(*Store, 5, "vcabw"), "vabcw");
}

// The procedure as it stands, recursion and all: the sort must leave every
// facet exactly where this leaves it.
void PlainQuicksort(std::vector<std::pair<double, int>>& A, int L, int R) {
  int i = L, j = R;
  const double p = A[(L + R) / 2].first;
  do {
    while (A[i].first < p)
      ++i;
    while (A[j].first > p)
      --j;
    if (i <= j) {
      std::swap(A[i], A[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (L < j) PlainQuicksort(A, L, j);
  if (i < R) PlainQuicksort(A, i, R);
}

TEST(SortFacets, MovesEveryFacetAsThePlainRecursionDoes) {
  std::mt19937 Random(20240501);
  auto Store = std::make_unique<TFacetStore>();
  for (const int DistinctDepths : {2, 5, 40, 100000}) {
    std::uniform_int_distribution<int> Depth(0, DistinctDepths - 1);
    std::vector<double> Depths(3000);
    for (auto& D : Depths)
      D = Depth(Random);
    std::vector<std::pair<double, int>> Plain;
    for (size_t k = 0; k < Depths.size(); ++k)
      Plain.emplace_back(Depths[k], static_cast<int>(k));
    PlainQuicksort(Plain, 0, static_cast<int>(Plain.size()) - 1);

    Load(*Store, Depths);
    SortFacets(*Store, 0, static_cast<int32_t>(Depths.size()) - 1);
    for (size_t k = 0; k < Plain.size(); ++k) {
      ASSERT_EQ((*Store)[k].Corner[0].x, Plain[k].second) << "index " << k;
    }
  }
}

// Depths for which the middle element is always the largest of its part: each
// partition splits off one facet, and a recursive sort would go as deep as
// the range is long.
std::vector<double> MiddleKillerDepths(int Count) {
  std::vector<double> Depths(Count);
  std::vector<int> Position(Count);
  for (int k = 0; k < Count; ++k)
    Position[k] = k;
  for (int R = Count - 1; R >= 1; --R) {
    Depths[Position[R / 2]] = R;
    std::swap(Position[R / 2], Position[R]);
  }
  Depths[Position[0]] = 0;
  return Depths;
}

struct TSortJob {
  TFacetStore* Store;
  int32_t Count;
};

void* SortJob(void* Argument) {
  auto* Job = static_cast<TSortJob*>(Argument);
  SortFacets(*Job->Store, 0, Job->Count - 1);
  return nullptr;
}

TEST(SortFacets, AnAdversarialOrderNeedsNoDeepCallStack) {
  constexpr int32_t kCount = 20000;
  auto Store = std::make_unique<TFacetStore>();
  Load(*Store, MiddleKillerDepths(kCount));
  // A small stack: 20,000 nested calls would not fit in it.
  TSortJob Job{Store.get(), kCount};
  pthread_attr_t Attributes;
  pthread_attr_init(&Attributes);
  pthread_attr_setstacksize(&Attributes, 256 * 1024);
  pthread_t Thread;
  ASSERT_EQ(pthread_create(&Thread, &Attributes, SortJob, &Job), 0);
  pthread_join(Thread, nullptr);
  pthread_attr_destroy(&Attributes);
  for (int32_t k = 0; k < kCount; ++k)
    ASSERT_EQ((*Store)[k].Depth, k);
}

}  // namespace
}  // namespace veltrane
