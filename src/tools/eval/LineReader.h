// Standard input read one line at a time, never more of a line than its
// limit: a line of any length, or an endless one (/dev/zero), costs the
// limit's worth of memory, not the line's.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace veltrane {

class TLineReader {
 public:
  // Lines of In, none kept longer than Limit bytes.
  TLineReader(std::FILE* In, size_t Limit) : in_(In), limit_(Limit) {}

  // The next line, without its line feed, into Line; false at the end of
  // the input. A line longer than the limit comes back cut to its first
  // Limit bytes with Overlong set, the rest of it read and dropped. A read
  // error ends the input too, and Failed says so.
  bool Next(std::string& Line, bool& Overlong);
  bool Failed() const { return std::ferror(in_) != 0; }

 private:
  std::FILE* in_;
  size_t limit_;
};

}  // namespace veltrane
