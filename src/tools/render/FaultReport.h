// A rendering's fault or refusal in the words of the command line: the
// message, then where it arose (the stage, the formula with the option or
// the panel file's key that gave it, the grid point), or the options or keys
// to change.
#pragma once

#include <string>

#include "common/FloatError.h"
#include "tools/render/RenderOptions.h"

namespace veltrane {

std::string FaultReport(const EFloatError& Fault, const TRenderOptions& Options);

}  // namespace veltrane
