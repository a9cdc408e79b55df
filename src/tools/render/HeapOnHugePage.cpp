#include "tools/render/HeapOnHugePage.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace veltrane {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Blocks below this come from the heap, not from mappings of their own.
constexpr size_t kLargestHeapBlock = kHugePage;
// What the heap grows by at once: room for the huge page, wherever its
// current end lies.
constexpr size_t kGrowth = 2 * kHugePage;
// A block this large comes from the end of the heap, never from freed
// blocks, and makes it grow.
constexpr size_t kProbe = size_t{64} << 10;

// The blocks kept so that the heap's next blocks come from the huge page;
// volatile, since nothing reads them and a compiler may otherwise leave
// the allocations out.
void* volatile g_kept_before[3] = {};

// Called before the process starts any other thread.
void SetMallocOption(int Option, size_t Value) {
  mallopt(Option, static_cast<int>(Value));  // NOLINT(concurrency-mt-unsafe): one thread yet
}

}  // namespace

// The C library carves blocks from the free end of its heap in address
// order: once the end is grown past a huge page's boundary, the blocks
// before the boundary are taken by one kept block, and the rest come from
// the huge page. The kept blocks are never touched and cost no memory.
void PutHeapOnHugePage() {
  SetMallocOption(M_MMAP_THRESHOLD, kLargestHeapBlock);
  SetMallocOption(M_TRIM_THRESHOLD, 2 * kGrowth);
  // The free end, used up, and then grown by kGrowth at once.
  const size_t freeEnd = mallinfo2().keepcost;
  if (freeEnd > kProbe) g_kept_before[0] = std::malloc(freeEnd - kProbe);
  SetMallocOption(M_TOP_PAD, kGrowth);
  auto* const probe = static_cast<char*>(std::malloc(kProbe));
  g_kept_before[1] = probe;
  SetMallocOption(M_TOP_PAD, 0);
  if (probe == nullptr) return;
  char* const after = probe + kProbe;
  const size_t gap = (kHugePage - reinterpret_cast<uintptr_t>(after) % kHugePage) % kHugePage;
  if (madvise(after + gap, kHugePage, MADV_HUGEPAGE) != 0) return;
  // A block's header comes before it: this one ends at the boundary.
  constexpr size_t kBlockHeader = 16;
  if (gap > kProbe) g_kept_before[2] = std::malloc(gap - kBlockHeader);
}

}  // namespace veltrane
