// A text made of one piece said many times: long formulas for the tests of
// limits.
#pragma once

#include <string>

namespace veltrane::testing {

inline std::string Repeat(const std::string& Piece, int Times) {
  std::string text;
  for (int i = 0; i < Times; ++i)
    text += Piece;
  return text;
}

}  // namespace veltrane::testing
