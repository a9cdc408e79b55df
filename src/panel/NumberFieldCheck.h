// The traps of the panel's number fields: a text that is not wholly a
// number is not refused but read as the digits before its first stray
// character, or as 0 ("pi" in a limit field is 0).
#pragma once

#include <string>
#include <vector>

#include "panel/PanelState.h"

namespace veltrane {

// One English sentence for each of the limit fields, the light angles, the
// distance and t whose text is not wholly a number, naming the field by its
// key (PanelFields.h) and saying the value it is read as; in the order of
// kPanelFields.
std::vector<std::string> NumberFieldWarnings(const TPanelState& Panel);

}  // namespace veltrane
