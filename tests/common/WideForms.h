// The forms of the wide type that a build has, for typed tests: the software
// form always, the processor's where long double is the x87 format.
#pragma once

#include <gtest/gtest.h>

#include "common/HardWide.h"
#include "common/SoftWide.h"

namespace veltrane {

#ifdef VELTRANE_HAS_HARD_WIDE
using TWideForms = testing::Types<TSoftWide, THardWide>;
#else
using TWideForms = testing::Types<TSoftWide>;
#endif

}  // namespace veltrane
