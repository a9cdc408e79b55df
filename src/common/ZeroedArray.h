// A fixed array whose elements start with all bytes zero, for tables that a
// process may touch only in part: the zeros come from the system's fresh
// pages where it can give them, so a page never written costs neither time
// nor memory, where clearing the table would fault in every page of it.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace veltrane {

template <class TElement>
class TZeroedArray {
  static_assert(std::is_trivially_copyable_v<TElement> &&
                    std::is_trivially_destructible_v<TElement>,
                "zero bytes must be a valid element");

 public:
  explicit TZeroedArray(size_t Count)
      : elements_(static_cast<TElement*>(std::calloc(Count, sizeof(TElement)))) {
    if (!elements_) throw std::bad_alloc();
  }

  TElement& operator[](size_t Index) { return elements_[Index]; }
  const TElement& operator[](size_t Index) const { return elements_[Index]; }

 private:
  struct TFree {
    void operator()(TElement* Elements) const { std::free(Elements); }
  };
  std::unique_ptr<TElement[], TFree> elements_;
};

}  // namespace veltrane
