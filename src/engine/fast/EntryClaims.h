// The entries of a rendering (its corners, its facets) handed out to two
// threads in chunks while one of them is still producing them: the worker
// takes them from the front, as soon as they are named, and the naming
// thread from the back once it has named them all; they meet somewhere,
// each entry taken exactly once. Before the naming ends the entries may
// still move in memory, so chunks taken then say so ("open"), and may reach
// no further than a bound that the taker sets.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>

namespace veltrane {

class TEntryClaims {
 public:
  struct TChunk {
    int32_t First = 0, Last = 0;  // empty when the two ends have met
    bool Open = false;            // taken before the naming ended
  };

  // A new rendering: nothing named, nothing taken.
  void Start() {
    named_.store(0, std::memory_order_relaxed);
    state_.store(Pack(0, kOpen), std::memory_order_release);
  }
  // Entries below Count are named and may be taken from the front.
  void Named(int32_t Count) { named_.store(Count, std::memory_order_release); }
  // The naming has ended with Count entries: the back may be taken.
  void Close(int32_t Count) {
    uint64_t state = state_.load(std::memory_order_relaxed);
    while (!state_.compare_exchange_weak(state, Pack(FrontOf(state), Count),
                                         std::memory_order_acq_rel)) {
    }
  }

  // Nothing more is to be taken by either end: the naming stopped short.
  void Abandon() {
    uint64_t state = state_.load(std::memory_order_relaxed);
    while (!state_.compare_exchange_weak(state, Pack(FrontOf(state), FrontOf(state)),
                                         std::memory_order_acq_rel)) {
    }
  }

  // The next chunk from the front, of at most Size entries and, while the
  // naming goes on, below OpenBound. Waits while the front has caught up with
  // the naming.
  TChunk TakeFront(int32_t Size, int32_t OpenBound) {
    for (;;) {
      uint64_t state = state_.load(std::memory_order_acquire);
      const int32_t front = FrontOf(state), back = BackOf(state);
      const bool open = back == kOpen;
      const int32_t bound =
          open ? std::min(named_.load(std::memory_order_acquire), OpenBound) : back;
      if (front >= bound) {
        if (!open) return {front, front, false};
        Relax();
        continue;
      }
      const int32_t last = std::min(bound, front + Size);
      if (state_.compare_exchange_weak(state, Pack(last, back), std::memory_order_acq_rel))
        return {front, last, open};
    }
  }

  // The next chunk from the back, of at most Size entries; only after Close.
  TChunk TakeBack(int32_t Size) {
    uint64_t state = state_.load(std::memory_order_acquire);
    for (;;) {
      const int32_t front = FrontOf(state), back = BackOf(state);
      if (back <= front) return {back, back, false};
      const int32_t first = std::max(front, back - Size);
      if (state_.compare_exchange_weak(state, Pack(front, first), std::memory_order_acq_rel))
        return {first, back, false};
    }
  }

  // Where the two ends met: the front took the entries below it.
  int32_t Front() const { return FrontOf(state_.load(std::memory_order_acquire)); }

 private:
  static constexpr int32_t kOpen = std::numeric_limits<int32_t>::max();

  static uint64_t Pack(int32_t Front, int32_t Back) {
    return static_cast<uint64_t>(static_cast<uint32_t>(Back)) << 32 | static_cast<uint32_t>(Front);
  }
  static int32_t FrontOf(uint64_t State) { return static_cast<int32_t>(State & 0xffffffffu); }
  static int32_t BackOf(uint64_t State) { return static_cast<int32_t>(State >> 32); }
  static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }

  alignas(64) std::atomic<uint64_t> state_{Pack(0, kOpen)};  // back << 32 | front
  alignas(64) std::atomic<int32_t> named_{0};
};

}  // namespace veltrane
