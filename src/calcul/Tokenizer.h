// Coding of function words: the formula is upper-cased and each recognised
// word, and each minus that opens a group, becomes one code byte (Codes.h).
#pragma once

#include <string>

namespace veltrane {

// Source is the formula wrapped in "(" ... ")". Words are recognised by their
// first letter and one or two letters at fixed distances; the letters between
// are deleted unread. Nothing is ever rejected.
std::string CodeKeywords(std::string Source);

}  // namespace veltrane
