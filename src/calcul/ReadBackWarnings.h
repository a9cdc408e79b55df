// The traps of a formula's reading, as English sentences that name what the
// user typed and say how it is read.
#pragma once

#include <string>
#include <vector>

#include "calcul/FormulaReading.h"

namespace veltrane {

// In the order of the formula's characters; the sentences about the whole
// formula last.
std::vector<std::string> ReadingWarnings(const TFormulaReading& Reading);

}  // namespace veltrane
