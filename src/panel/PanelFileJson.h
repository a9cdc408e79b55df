// The JSON of panel files as the reader and the writer share it: the
// document type, and the words that messages quote values in.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace veltrane::panel_file {

// Kept in the file's order, so that warnings follow it and a written file
// lists the fields as PanelFields.h does.
using TJson = nlohmann::ordered_json;

inline constexpr size_t kLongestQuote = 40;    // of a value shown in a message
inline constexpr size_t kLongestDetail = 200;  // of the parser's own words

// Bytes shown in a message: printable ASCII as it stands, anything else as
// "?", so that a binary file makes a readable message; cut at Longest.
inline std::string Printable(std::string_view Bytes, size_t Longest = kLongestQuote) {
  std::string text;
  for (const char byte : Bytes.substr(0, Longest))
    text += byte >= ' ' && byte <= '~' ? byte : '?';
  if (Bytes.size() > Longest) text += "...";
  return text;
}

inline std::string Quoted(std::string_view Text) {
  std::string result(1, '"');
  result += Printable(Text);
  result += '"';
  return result;
}

// The kind of a value, as a message names it.
inline std::string KindOf(const TJson& Value) {
  if (Value.is_string()) return "the text " + Quoted(Value.get_ref<const std::string&>());
  if (Value.is_number()) return "the number " + Printable(Value.dump());
  if (Value.is_boolean()) return Value.get<bool>() ? "true" : "false";
  if (Value.is_object()) return "an object";
  if (Value.is_array()) return "an array";
  return "null";
}

}  // namespace veltrane::panel_file
