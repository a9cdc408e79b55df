// How a fuzz target reports an outcome that must never happen: a message on
// standard error and an abort, which libFuzzer records as a crash together
// with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace veltrane::fuzz {

[[noreturn]] inline void Finding(const char* What) {
  std::fprintf(stderr, "finding: %s\n", What);
  std::abort();
}

inline void Require(bool Holds, const char* What) {
  if (!Holds) Finding(What);
}

}  // namespace veltrane::fuzz
