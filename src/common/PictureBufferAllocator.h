#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

namespace veltrane {

// The allocator of picture-sized buffers. A buffer of 512 KiB or more
// starts on a 2 MiB boundary and is offered to the kernel for transparent
// huge pages: its first touch then takes one page fault per 2 MiB instead
// of one per 4 KiB. A page fault costs some microseconds (14 on a virtual
// machine measured here), a cleared huge page about a tenth of a
// millisecond: the view's 600 x 600 picture is 264 faults otherwise, a
// fifth of a whole process that renders it; a picture 2,400 pixels square
// is 17 MB and 4,200 faults. Smaller buffers, and kernels that decline the
// offer, take ordinary pages.
// value_type, allocate and deallocate are the names the standard library's
// containers call.
template <class TElement>
class TPictureBufferAllocator {
 public:
  using value_type = TElement;  // NOLINT(readability-identifier-naming)

  TPictureBufferAllocator() = default;
  template <class TOther>
  explicit TPictureBufferAllocator(const TPictureBufferAllocator<TOther>& /*Other*/) noexcept {}

  // NOLINTNEXTLINE(readability-identifier-naming)
  TElement* allocate(size_t Count) {
    if (Count > (std::numeric_limits<size_t>::max() - kHugePageBytes) / sizeof(TElement))
      throw std::bad_array_new_length();
    const size_t bytes = Count * sizeof(TElement);
    if (bytes < kHugeBufferBytes) return static_cast<TElement*>(::operator new(bytes));
    const size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* buffer = std::aligned_alloc(kHugePageBytes, rounded);
    if (buffer == nullptr) throw std::bad_alloc();
    // Only a hint: the buffer works the same when the kernel declines it.
    madvise(buffer, rounded, MADV_HUGEPAGE);
    return static_cast<TElement*>(buffer);
  }

  // NOLINTNEXTLINE(readability-identifier-naming)
  void deallocate(TElement* Buffer, size_t Count) noexcept {
    if (Count * sizeof(TElement) < kHugeBufferBytes)
      ::operator delete(Buffer);
    else
      std::free(Buffer);  // it came from aligned_alloc
  }

  friend bool operator==(const TPictureBufferAllocator& /*A*/,
                         const TPictureBufferAllocator& /*B*/) noexcept {
    return true;
  }

 private:
  static constexpr size_t kHugePageBytes = size_t{2} << 20;
  static constexpr size_t kHugeBufferBytes = size_t{512} << 10;
};

}  // namespace veltrane
