// Coding of function words: the formula is upper-cased and each recognised
// word, and each minus that opens a group, becomes one code byte (Codes.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace veltrane {

// Source is the formula wrapped in "(" ... ")". Words are recognised by their
// first letter and one or two letters at fixed distances; the letters between
// are deleted unread. Nothing is ever rejected.
std::string CodeKeywords(std::string Source);

// Characters [Begin, End) of a source text, counted from 0.
struct TSourceSpan {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

// The same, also saying which characters of Source each character of the
// coded text stands for: a code its word with the letters deleted after it,
// every other character itself. Spans is resized to the coded text's length.
std::string CodeKeywords(std::string Source, std::vector<TSourceSpan>& Spans);

}  // namespace veltrane
