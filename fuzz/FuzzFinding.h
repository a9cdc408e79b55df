// How a fuzz target reports an outcome that must never happen: a message on
// standard error and an abort, which libFuzzer records as a crash together
// with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace veltrane::fuzz {

[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

inline void Require(bool holds, const char* what) {
  if (!holds) Finding(what);
}

}  // namespace veltrane::fuzz
