// --animate-t FROM:TO:N: N whole-surface renderings with t going from FROM to
// TO in equal steps, each written as a frame.
#pragma once

#include <string>

#include "output/SweepOfT.h"

namespace veltrane {

// Reads "FROM:TO:N" (two decimal numbers, a whole number from 1 to
// kMostFrames); throws EUsageError naming what is wrong.
TSweepOfT ParseAnimation(const std::string& Text);

}  // namespace veltrane
