// Reduction of one parenthesised group that holds no other parentheses. All
// operator precedence lives here, as the fixed order of the phases.
#pragma once

#include <cstddef>
#include <string>

#include "calcul/EvalState.h"

namespace veltrane {

// Lp is the position of a "(" and Rp that of the first ")" after it. On return
// either positions Lp to Rp have become one placeholder at Lp holding the
// group's value, or Message holds the text of the test that failed (and the
// state is left part-way). Message must be empty on entry. Faults no test
// covers raise EFloatError.
void ReduceGroup(TEvalState& State, std::ptrdiff_t Lp, std::ptrdiff_t Rp, std::string& Message);

}  // namespace veltrane
