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
  } const Cases[] = {{0, 4096}, {1, 4096}, {5, 4096}, {1806, 4096}, {20000, 4096}, {3000, 7}};
  for (const TCase& C : Cases) {
    for (int Round = 0; Round < 20; ++Round) {
      TEntryClaims Claims;
      Claims.Start();
      std::vector<uint8_t> Taken(static_cast<size_t>(C.Entries), 0);
      bool OpenBeyondNames = false;
      std::atomic<int32_t> Named{0};
      std::thread Front([&] {
        for (;;) {
          const TEntryClaims::TChunk Chunk = Claims.TakeFront(16, C.Bound);
          if (Chunk.First == Chunk.Last) return;
          if (Chunk.Open && (Chunk.Last > C.Bound || Chunk.Last > Named.load()))
            OpenBeyondNames = true;
          for (int32_t Entry = Chunk.First; Entry < Chunk.Last; ++Entry)
            ++Taken[Entry];
        }
      });
      for (int32_t Entry = 0; Entry < C.Entries; ++Entry) {
        Named.store(Entry + 1);
        Claims.Named(Entry + 1);
      }
      Claims.Close(C.Entries);
      for (;;) {
        const TEntryClaims::TChunk Chunk = Claims.TakeBack(16);
        if (Chunk.First == Chunk.Last) break;
        EXPECT_FALSE(Chunk.Open);
        for (int32_t Entry = Chunk.First; Entry < Chunk.Last; ++Entry)
          ++Taken[Entry];
      }
      Front.join();
      EXPECT_FALSE(OpenBeyondNames);
      int32_t Once = 0;
      for (const uint8_t T : Taken)
        Once += T == 1;
      ASSERT_EQ(Once, C.Entries) << C.Entries << " entries, bound " << C.Bound;
      EXPECT_LE(Claims.Front(), C.Entries);
    }
  }
}

TEST(EntryClaims, AbandoningStopsBothEnds) {
  TEntryClaims Claims;
  Claims.Start();
  Claims.Named(100);
  const TEntryClaims::TChunk First = Claims.TakeFront(16, 4096);
  EXPECT_TRUE(First.Open);
  EXPECT_EQ(First.Last - First.First, 16);
  Claims.Abandon();  // the front waits no longer for names
  EXPECT_EQ(Claims.TakeFront(16, 4096).Last, Claims.TakeFront(16, 4096).First);
  const TEntryClaims::TChunk Back = Claims.TakeBack(16);
  EXPECT_EQ(Back.First, Back.Last);
  EXPECT_EQ(Claims.Front(), 16);
}

}  // namespace
}  // namespace veltrane
