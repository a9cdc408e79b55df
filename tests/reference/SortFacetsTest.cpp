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
  std::string order;
  for (size_t k = 0; k < Count; ++k) {
    const auto label = static_cast<size_t>(Store[k].Corner[0].x);
    EXPECT_EQ(Store[k].Corner[3].z, -Store[k].Corner[0].x);
    order += Names[label];
  }
  return order;
}

struct TSortCase {
  std::vector<double> Depths;
  std::string Names;     // the label of each facet, by its starting index
  std::string Expected;  // the labels in their final order
};

TEST(SortFacets, LeavesEqualDepthsInTheOrderOfItsExactProcedure) {
  const TSortCase cases[] = {
      {{7}, "A", "A"},
      {{3, 1, 2}, "cab", "abc"},
      {{5, 5, 5}, "ABC", "CBA"},
      {{4, 4, 4, 4}, "abcd", "cdab"},
      {{2, 1, 2, 1, 2}, "AxByC", "yxCAB"},
      {{1, 2}, "ab", "ab"},
      {{2, 1}, "ba", "ab"},
      {{3, 3, 1, 2, 3}, "PQabR", "abRQP"},
  };
  auto store = std::make_unique<TFacetStore>();
  for (const auto& c : cases) {
    Load(*store, c.Depths);
    SortFacets(*store, 0, static_cast<int32_t>(c.Depths.size()) - 1);
    EXPECT_EQ(Labels(*store, c.Depths.size(), c.Names), c.Expected) << c.Names;
  }
}

TEST(SortFacets, TouchesOnlyItsRange) {
  auto store = std::make_unique<TFacetStore>();
  Load(*store, {9, 3, 1, 2, 0});
  SortFacets(*store, 1, 3);
  EXPECT_EQ(Labels(*store, 5, "vcabw"), "vabcw");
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
  std::mt19937 random(20240501);
  auto store = std::make_unique<TFacetStore>();
  for (const int distinctDepths : {2, 5, 40, 100000}) {
    std::uniform_int_distribution<int> depth(0, distinctDepths - 1);
    std::vector<double> depths(3000);
    for (auto& d : depths)
      d = depth(random);
    std::vector<std::pair<double, int>> plain;
    for (size_t k = 0; k < depths.size(); ++k)
      plain.emplace_back(depths[k], static_cast<int>(k));
    PlainQuicksort(plain, 0, static_cast<int>(plain.size()) - 1);

    Load(*store, depths);
    SortFacets(*store, 0, static_cast<int32_t>(depths.size()) - 1);
    for (size_t k = 0; k < plain.size(); ++k) {
      ASSERT_EQ((*store)[k].Corner[0].x, plain[k].second) << "index " << k;
    }
  }
}

// Depths for which the middle element is always the largest of its part: each
// partition splits off one facet, and a recursive sort would go as deep as
// the range is long.
std::vector<double> MiddleKillerDepths(int Count) {
  std::vector<double> depths(Count);
  std::vector<int> position(Count);
  for (int k = 0; k < Count; ++k)
    position[k] = k;
  for (int r = Count - 1; r >= 1; --r) {
    depths[position[r / 2]] = r;
    std::swap(position[r / 2], position[r]);
  }
  depths[position[0]] = 0;
  return depths;
}

struct TSortJob {
  TFacetStore* Store;
  int32_t Count;
};

void* SortJob(void* Argument) {
  auto* job = static_cast<TSortJob*>(Argument);
  SortFacets(*job->Store, 0, job->Count - 1);
  return nullptr;
}

TEST(SortFacets, AnAdversarialOrderNeedsNoDeepCallStack) {
  constexpr int32_t kCount = 20000;
  auto store = std::make_unique<TFacetStore>();
  Load(*store, MiddleKillerDepths(kCount));
  // A small stack: 20,000 nested calls would not fit in it.
  TSortJob job{store.get(), kCount};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, SortJob, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  for (int32_t k = 0; k < kCount; ++k)
    ASSERT_EQ((*store)[k].Depth, k);
}

}  // namespace
}  // namespace veltrane
