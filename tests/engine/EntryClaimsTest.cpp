// Entries handed out from both ends: the worker's side takes them as they
// are named, the naming side from the back once all are named. Every entry
// must be taken exactly once, chunks taken before the naming ended must lie
// below the bound and below the names, and abandoning must stop both sides.
#include "engine/fast/EntryClaims.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace veltrane {
namespace {

TEST(EntryClaims, EveryEntryIsTakenOnce) {
  struct TCase {
    int32_t Entries, Bound;
  } const cases[] = {{0, 4096}, {1, 4096}, {5, 4096}, {1806, 4096}, {20000, 4096}, {3000, 7}};
  for (const TCase& c : cases) {
    for (int round = 0; round < 20; ++round) {
      TEntryClaims claims;
      claims.Start();
      std::vector<uint8_t> taken(static_cast<size_t>(c.Entries), 0);
      bool openBeyondNames = false;
      std::atomic<int32_t> named{0};
      std::thread front([&] {
        for (;;) {
          const TEntryClaims::TChunk chunk = claims.TakeFront(16, c.Bound);
          if (chunk.First == chunk.Last) return;
          if (chunk.Open && (chunk.Last > c.Bound || chunk.Last > named.load()))
            openBeyondNames = true;
          for (int32_t entry = chunk.First; entry < chunk.Last; ++entry)
            ++taken[entry];
        }
      });
      for (int32_t entry = 0; entry < c.Entries; ++entry) {
        named.store(entry + 1);
        claims.Named(entry + 1);
      }
      claims.Close(c.Entries);
      for (;;) {
        const TEntryClaims::TChunk chunk = claims.TakeBack(16);
        if (chunk.First == chunk.Last) break;
        EXPECT_FALSE(chunk.Open);
        for (int32_t entry = chunk.First; entry < chunk.Last; ++entry)
          ++taken[entry];
      }
      front.join();
      EXPECT_FALSE(openBeyondNames);
      int32_t once = 0;
      for (const uint8_t t : taken)
        once += t == 1;
      ASSERT_EQ(once, c.Entries) << c.Entries << " entries, bound " << c.Bound;
      EXPECT_LE(claims.Front(), c.Entries);
    }
  }
}

TEST(EntryClaims, AbandoningStopsBothEnds) {
  TEntryClaims claims;
  claims.Start();
  claims.Named(100);
  const TEntryClaims::TChunk first = claims.TakeFront(16, 4096);
  EXPECT_TRUE(first.Open);
  EXPECT_EQ(first.Last - first.First, 16);
  claims.Abandon();  // the front waits no longer for names
  EXPECT_EQ(claims.TakeFront(16, 4096).Last, claims.TakeFront(16, 4096).First);
  const TEntryClaims::TChunk back = claims.TakeBack(16);
  EXPECT_EQ(back.First, back.Last);
  EXPECT_EQ(claims.Front(), 16);
}

}  // namespace
}  // namespace veltrane
