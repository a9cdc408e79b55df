// TWide, the wide type the program computes with: a 64-bit significand and a
// 15-bit exponent, the same bits on every processor. The processor's long
// double where it is that format (x86), unless the build defines
// VELTRANE_SOFT_WIDE (the CMake option of that name); the software form
// everywhere else.
#pragma once

#include "common/WideFormat.h"

#if defined(VELTRANE_HAS_HARD_WIDE) && !defined(VELTRANE_SOFT_WIDE)
#include "common/HardWide.h"
#else
#include "common/SoftWide.h"
#endif

namespace veltrane {

#if defined(VELTRANE_HAS_HARD_WIDE) && !defined(VELTRANE_SOFT_WIDE)
using TWide = THardWide;
#else
using TWide = TSoftWide;
#endif

}  // namespace veltrane
