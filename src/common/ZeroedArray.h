// A fixed array whose elements start with all bytes zero, for tables that a
// process may touch only in part: the zeros come from the system's fresh
// pages, so a page never written costs neither time nor memory, where
// clearing the table would fault in every page of it.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace veltrane {

template <class TElement>
class TZeroedArray {
  static_assert(std::is_trivially_copyable_v<TElement> &&
                    std::is_trivially_destructible_v<TElement>,
                "zero bytes must be a valid element");

 public:
  explicit TZeroedArray(size_t Count) : bytes_(Count * sizeof(TElement)) {
    if (bytes_ < kMappedBytes) {
      elements_ = static_cast<TElement*>(std::calloc(Count, sizeof(TElement)));
      if (elements_ == nullptr) throw std::bad_alloc();
      return;
    }
    // The C library's calloc clears a block below its own threshold for
    // mappings (128 KiB) by hand, every page of it.
    void* mapped =
        mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    elements_ = static_cast<TElement*>(mapped);
  }
  ~TZeroedArray() {
    if (elements_ == nullptr) return;
    if (bytes_ < kMappedBytes) {
      std::free(elements_);
    } else {
      munmap(elements_, bytes_);
    }
  }
  TZeroedArray(TZeroedArray&& Other) noexcept
      : elements_(std::exchange(Other.elements_, nullptr)), bytes_(Other.bytes_) {}
  TZeroedArray& operator=(TZeroedArray&& Other) noexcept {
    std::swap(elements_, Other.elements_);
    std::swap(bytes_, Other.bytes_);
    return *this;
  }
  TZeroedArray(const TZeroedArray&) = delete;
  TZeroedArray& operator=(const TZeroedArray&) = delete;

  TElement& operator[](size_t Index) { return elements_[Index]; }
  const TElement& operator[](size_t Index) const { return elements_[Index]; }

 private:
  // From this size on the array is a mapping of its own.
  static constexpr size_t kMappedBytes = size_t{64} << 10;

  TElement* elements_ = nullptr;
  size_t bytes_;
};

}  // namespace veltrane
