#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

namespace veltrane {

// The allocator of picture-sized buffers. Every buffer comes with its bytes
// zero, from pages the system gives zeroed (calloc, or a fresh mapping), and
// its elements are default-initialised, so that sizing a picture costs no
// pass over its bytes: a 2,400-pixel picture is 17 MB. A buffer of 2 MiB or
// more is mapped on a 2 MiB boundary and offered to the kernel for
// transparent huge pages: its first touch then takes one page fault per
// 2 MiB instead of one per 4 KiB. A page fault costs some microseconds (14
// on a virtual machine measured here), a cleared huge page about a tenth of
// a millisecond. A smaller buffer (the view's 600 x 600 picture is 1 MiB)
// would leave most of its huge page unused: it comes from calloc, which a
// process may serve from a heap on a huge page, as veltrane-render does.
// Kernels that decline the offer give
// ordinary pages. value_type, allocate, deallocate and construct are the
// names the standard library's containers call.
template <class TElement>
class TPictureBufferAllocator {
 public:
  using value_type = TElement;  // NOLINT(readability-identifier-naming)

  TPictureBufferAllocator() = default;
  template <class TOther>
  explicit TPictureBufferAllocator(const TPictureBufferAllocator<TOther>& /*Other*/) noexcept {}

  // NOLINTNEXTLINE(readability-identifier-naming)
  TElement* allocate(size_t Count) {
    if (Count > (std::numeric_limits<size_t>::max() - 2 * kHugePageBytes) / sizeof(TElement))
      throw std::bad_array_new_length();
    const size_t bytes = Count * sizeof(TElement);
    if (bytes < kHugeBufferBytes) {
      void* buffer = std::calloc(Count, sizeof(TElement));
      if (buffer == nullptr) throw std::bad_alloc();
      return static_cast<TElement*>(buffer);
    }
    return static_cast<TElement*>(MapHuge(bytes));
  }

  // NOLINTNEXTLINE(readability-identifier-naming)
  void deallocate(TElement* Buffer, size_t Count) noexcept {
    const size_t bytes = Count * sizeof(TElement);
    if (bytes < kHugeBufferBytes)
      std::free(Buffer);
    else
      munmap(Buffer, Rounded(bytes));
  }

  // The bytes are zero already; a value is constructed only when given.
  template <class TOther, class... TArguments>
  // NOLINTNEXTLINE(readability-identifier-naming)
  void construct(TOther* Place, TArguments&&... Arguments) {
    if constexpr (sizeof...(TArguments) == 0)
      ::new (static_cast<void*>(Place)) TOther;
    else
      ::new (static_cast<void*>(Place)) TOther(std::forward<TArguments>(Arguments)...);
  }

  friend bool operator==(const TPictureBufferAllocator& /*A*/,
                         const TPictureBufferAllocator& /*B*/) noexcept {
    return true;
  }

 private:
  static constexpr size_t kHugePageBytes = size_t{2} << 20;
  static constexpr size_t kHugeBufferBytes = size_t{2} << 20;

  static size_t Rounded(size_t Bytes) {
    return (Bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  }

  // A fresh mapping of Bytes rounded up to whole huge pages, starting on a
  // huge page's boundary: one huge page more is mapped, and what lies
  // outside the aligned part is given back.
  static void* MapHuge(size_t Bytes) {
    const size_t rounded = Rounded(Bytes);
    void* mapped = mmap(nullptr, rounded + kHugePageBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* const start = static_cast<char*>(mapped);
    const auto address = reinterpret_cast<uintptr_t>(start);
    const size_t before = (kHugePageBytes - address % kHugePageBytes) % kHugePageBytes;
    if (before > 0) munmap(start, before);
    munmap(start + before + rounded, kHugePageBytes - before);
    // Only a hint: the buffer works the same when the kernel declines it.
    madvise(start + before, rounded, MADV_HUGEPAGE);
    return start + before;
  }
};

}  // namespace veltrane
