// The formula language in brief: the text that veltrane-eval's --help and the
// desktop program's "Formula help" show, kept in one place.
#pragma once

namespace veltrane {

// Plain text in lines of at most 79 characters, ending in a line break.
const char* FormulaLanguageSummary();

}  // namespace veltrane
