// Writing the evaluator's code bytes readably in test tables: "{200}" stands
// for the byte 200.
#pragma once

#include <string>
#include <string_view>

namespace veltrane::test {

inline std::string Coded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, close - i - 1)))));
      i = close;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace veltrane::test
