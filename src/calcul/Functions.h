// The function table of group reduction: the value of one coded function
// applied to one operand.
#pragma once

#include <string>

namespace veltrane {

// Applies the function coded Code (200 to 211) to X. When X is outside what
// the function's test admits, Message receives that test's text and the result
// is meaningless. Faults no test covers raise EFloatError.
double ApplyFunction(unsigned char Code, double X, std::string& Message);

}  // namespace veltrane
