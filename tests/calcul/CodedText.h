// Writing the evaluator's code bytes readably in test tables: "{200}" stands
// for the byte 200.
#pragma once

#include <string>
#include <string_view>

namespace veltrane::test {

inline std::string Coded(std::string_view Text) {
  std::string out;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '{') {
      const size_t close = Text.find('}', i);
      out.push_back(static_cast<char>(std::stoi(std::string(Text.substr(i + 1, close - i - 1)))));
      i = close;
    } else {
      out.push_back(Text[i]);
    }
  }
  return out;
}

}  // namespace veltrane::test
