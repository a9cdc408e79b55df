// The text that EditY2 shows for the derived top edge.
#pragma once

#include <string>

namespace veltrane {

// Fixed-point text with exactly two decimals and "." as the point, rounded
// half away from zero on the double's exact decimal value ("1.125" gives
// "1.13"), padded on the left with blanks to four characters. A "-" leads
// only when the rounded digits are not all zero: -0.001 gives "0.00".
std::string TwoDecimalText(double Value);

}  // namespace veltrane
