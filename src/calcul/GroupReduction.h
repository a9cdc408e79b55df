// Reduction of a working text whose slots hold values: each collapse
// computes its value with the checked arithmetic and tests its conditions.
#pragma once

#include <cstddef>
#include <string>

#include "calcul/EvalState.h"
#include "calcul/GroupReducer.h"

namespace veltrane {

// Lp is the position of a "(" and Rp that of the first ")" after it. On return
// either positions Lp to Rp have become one placeholder at Lp holding the
// group's value, or Message holds the text of the test that failed (and the
// state is left part-way). Message must be empty on entry. Faults no test
// covers raise EFloatError.
void ReduceGroup(TEvalState& State, std::ptrdiff_t Lp, std::ptrdiff_t Rp, std::string& Message);

// Reduces every group of the substituted text in State, the whole powers
// drawing on State.PowerBudget. On Value the result is in State.Slot(1); on
// Stopped Message holds the text of the test that failed. Message must be
// empty on entry. Faults no test covers raise EFloatError.
TReductionEnd ReduceGroups(TEvalState& State, std::string& Message);

}  // namespace veltrane
