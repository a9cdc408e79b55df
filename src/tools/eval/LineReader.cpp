#include "tools/eval/LineReader.h"

namespace veltrane {

// One thread reads the stream: the unlocked reads skip a lock per byte,
// which is most of the time of reading through a long line.
bool TLineReader::Next(std::string& Line, bool& Overlong) {
  Line.clear();
  Overlong = false;
  int c = getc_unlocked(in_);  // NOLINT(concurrency-mt-unsafe): one thread reads the stream
  if (c == EOF) return false;
  // NOLINTNEXTLINE(concurrency-mt-unsafe): one thread reads the stream
  for (; c != EOF && c != '\n'; c = getc_unlocked(in_)) {
    if (Line.size() < limit_) {
      Line.push_back(static_cast<char>(c));
    } else {
      Overlong = true;
    }
  }
  return true;
}

}  // namespace veltrane
