// Finding the next character of interest in a working text. A formula may
// hold tens of thousands of characters, and a malformed one can make the
// reduction pass over the same long stretch once per group, so the search
// tests a block of bytes at a time, a test the compiler turns into vector
// instructions, and looks at single bytes only in the block that has a hit.
#pragma once

#include <cstddef>

namespace veltrane {

// The first byte in [first, last) that Wanted accepts, or last. Wanted takes
// an unsigned char and should be free of branches (use | rather than ||).
template <typename TWanted>
const char* FindByte(const char* First, const char* Last, TWanted Wanted) {
  constexpr std::ptrdiff_t kBlock = 32;
  while (Last - First >= kBlock) {
    unsigned char hits = 0;  // a byte, so that the vector test stays 16 or 32 lanes wide
    for (std::ptrdiff_t i = 0; i < kBlock; ++i)
      hits |= Wanted(static_cast<unsigned char>(First[i]));
    if (hits != 0) break;
    First += kBlock;
  }
  while (First != Last && !Wanted(static_cast<unsigned char>(*First)))
    ++First;
  return First;
}

}  // namespace veltrane
