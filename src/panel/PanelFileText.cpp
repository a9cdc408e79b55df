// Panel files as text: the JSON object taken apart into a panel, and a panel
// put into one.
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "panel/PanelFields.h"
#include "panel/PanelFile.h"

namespace veltrane {

namespace {

// Kept in the file's order, so that warnings follow it and a written file
// lists the fields as PanelFields.h does.
using TJson = nlohmann::ordered_json;

constexpr size_t kLongestQuote = 40;    // of a value shown in a message
constexpr size_t kLongestDetail = 200;  // of the parser's own words

// Bytes shown in a message: printable ASCII as it stands, anything else as
// "?", so that a binary file makes a readable message; cut at Longest.
std::string Printable(std::string_view Bytes, size_t Longest = kLongestQuote) {
  std::string text;
  for (const char byte : Bytes.substr(0, Longest))
    text += byte >= ' ' && byte <= '~' ? byte : '?';
  if (Bytes.size() > Longest) text += "...";
  return text;
}

std::string Quoted(std::string_view Text) {
  std::string result(1, '"');
  result += Printable(Text);
  result += '"';
  return result;
}

// The kind of a value, as a message names it.
std::string KindOf(const TJson& Value) {
  if (Value.is_string()) return "the text " + Quoted(Value.get_ref<const std::string&>());
  if (Value.is_number()) return "the number " + Printable(Value.dump());
  if (Value.is_boolean()) return Value.get<bool>() ? "true" : "false";
  if (Value.is_object()) return "an object";
  if (Value.is_array()) return "an array";
  return "null";
}

// Where a top-level key of the file stands, found by a scan of the bytes
// that the parser has read already (so they are JSON): the offsets of the
// key's opening quote and of its value, for its Occurrence-th time.
struct TKeySpot {
  size_t Key = std::string_view::npos;
  size_t Value = std::string_view::npos;
};

// JSON's white space.
bool IsJsonBlank(char C) {
  return C == ' ' || C == '\t' || C == '\n' || C == '\r';
}

size_t SkipBlanks(std::string_view Bytes, size_t At) {
  while (At < Bytes.size() && IsJsonBlank(Bytes[At]))
    ++At;
  return At;
}

// The offset just past the string that opens at At.
size_t PastString(std::string_view Bytes, size_t At) {
  for (++At; At < Bytes.size() && Bytes[At] != '"'; ++At)
    if (Bytes[At] == '\\') ++At;
  return At + 1;
}

TKeySpot FindKey(std::string_view Bytes, std::string_view Key, int Occurrence) {
  int depth = 0;
  bool expectKey = false;
  for (size_t at = 0; at < Bytes.size();) {
    const char c = Bytes[at];
    if (c == '"') {
      const size_t end = PastString(Bytes, at);
      const size_t colon = SkipBlanks(Bytes, end);
      if (depth == 1 && expectKey && colon < Bytes.size() && Bytes[colon] == ':' &&
          Bytes.substr(at + 1, end - at - 2) == Key && --Occurrence == 0) {
        return {at, SkipBlanks(Bytes, colon + 1)};
      }
      expectKey = false;
      at = end;
      continue;
    }
    if (IsJsonBlank(c)) {
      ++at;
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    expectKey = depth == 1 && (c == '{' || c == ',');
    ++at;
  }
  return {};
}

// " (line L, column C)" of a byte of the file, counted from 1 as the
// parser counts them; nothing when the byte is not known.
std::string LineAndColumn(std::string_view Bytes, size_t Offset) {
  if (Offset >= Bytes.size()) return "";
  const std::string_view before = Bytes.substr(0, Offset);
  const size_t lineStart = before.rfind('\n');
  const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  const size_t column = Offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}

// The parser's message without its code: "at line 3, column 7: ...", or
// "number overflow parsing '1e400'".
std::string WhatTheParserSays(const nlohmann::json::exception& Error) {
  std::string_view what = Error.what();
  for (const std::string_view lead : {std::string_view("] "), std::string_view("parse error ")}) {
    const size_t start = what.find(lead);
    if (start != std::string_view::npos) what.remove_prefix(start + lead.size());
  }
  return Printable(what, kLongestDetail);
}

// The top-level object; a key given twice there is refused, since one of
// its two values would be dropped unseen.
TJson ParseJson(std::string_view Bytes, const std::string& Prefix) {
  if (Bytes.empty()) throw EPanelFileError(Prefix + "the file is empty, not a panel file");
  std::unordered_set<std::string> keys;
  std::string lastKey;  // the top-level key whose value is being read
  const TJson::parser_callback_t noKeyTwice = [&](int Depth, nlohmann::json::parse_event_t Event,
                                                  TJson& Parsed) {
    if (Depth == 1 && Event == nlohmann::json::parse_event_t::key) {
      lastKey = Parsed.get<std::string>();
      if (!keys.insert(lastKey).second) {
        throw EPanelFileError(Prefix + "the key " + Quoted(lastKey) + " is given twice" +
                              LineAndColumn(Bytes, FindKey(Bytes, lastKey, 2).Key));
      }
    }
    return true;
  };
  try {
    TJson top = TJson::parse(Bytes.begin(), Bytes.end(), noKeyTwice);
    if (!top.is_object()) {
      throw EPanelFileError(Prefix + "not a panel file: it holds " + KindOf(top) +
                            ", not a JSON object");
    }
    return top;
  } catch (const TJson::parse_error& error) {
    throw EPanelFileError(Prefix + "not JSON " + WhatTheParserSays(error));
  } catch (const nlohmann::json::exception& error) {  // such as a number beyond a double
    throw EPanelFileError(
        Prefix + "not JSON: " + WhatTheParserSays(error) +
        (lastKey.empty() ? "" : LineAndColumn(Bytes, FindKey(Bytes, lastKey, 1).Value)));
  }
}

// Where the value of a top-level key stands, for a message about it.
std::string WhereValue(std::string_view Bytes, std::string_view Key) {
  return LineAndColumn(Bytes, FindKey(Bytes, Key, 1).Value);
}

void CheckFormatAndVersion(const TJson& Top, std::string_view Bytes, const std::string& Prefix) {
  const auto format = Top.find("format");
  if (format == Top.end()) throw EPanelFileError(Prefix + "not a panel file: it has no \"format\"");
  if (!format->is_string() || format->get_ref<const std::string&>() != kPanelFileFormat) {
    throw EPanelFileError(Prefix + "\"format\" is " + KindOf(*format) + ", not \"" +
                          kPanelFileFormat + "\": not a panel file" + WhereValue(Bytes, "format"));
  }
  const auto version = Top.find("version");
  if (version == Top.end()) throw EPanelFileError(Prefix + "it has no \"version\"");
  if (!version->is_number_integer() || version->get<int64_t>() != kPanelFileVersion) {
    throw EPanelFileError(Prefix + "\"version\" is " + KindOf(*version) +
                          ": this Veltrane reads version " + std::to_string(kPanelFileVersion) +
                          " only" + WhereValue(Bytes, "version"));
  }
}

// The text of a key that must hold one; the key being absent leaves Text.
// Whether the key is there.
bool TakeText(const TJson& Top, std::string_view Bytes, const char* Key, std::string& Text,
              const std::string& Prefix) {
  const auto value = Top.find(Key);
  if (value == Top.end()) return false;
  if (!value->is_string()) {
    throw EPanelFileError(Prefix + "\"" + Key + "\" holds " + KindOf(*value) +
                          ", not a text in quotes" + WhereValue(Bytes, Key));
  }
  Text = value->get<std::string>();
  return true;
}

// The occlusion, when the file names one: the name of a mode.
void TakeOcclusion(const TJson& Top, std::string_view Bytes, TOcclusion& Occlusion,
                   const std::string& Prefix) {
  std::string name;
  if (!TakeText(Top, Bytes, kOcclusionKey, name, Prefix)) return;
  const std::optional<TOcclusion> named = OcclusionNamed(name);
  if (!named) {
    throw EPanelFileError(Prefix + "\"" + kOcclusionKey + "\" is " + Quoted(name) + ", not \"" +
                          std::string(OcclusionName(TOcclusion::Painter)) + "\" or \"" +
                          std::string(OcclusionName(TOcclusion::Exact)) + "\"" +
                          WhereValue(Bytes, kOcclusionKey));
  }
  Occlusion = *named;
}

bool IsKnownKey(const std::string& Key) {
  if (Key == "format" || Key == "version" || Key == "title" || Key == kOcclusionKey) return true;
  for (const TPanelField& field : kPanelFields)
    if (Key == field.Key) return true;
  return false;
}

}  // namespace

TPanelFile ParsePanelFile(std::string_view Bytes, const std::string& Name) {
  // The file's name as given, whole: the user knows it by that.
  std::string prefix(1, '"');
  prefix += Name;
  prefix += "\": ";
  if (Bytes.size() > kMaxPanelFileBytes) {
    throw EPanelFileError(prefix + "larger than " + std::to_string(kMaxPanelFileBytes / 1024) +
                          " KB, too large for a panel file");
  }
  const TJson top = ParseJson(Bytes, prefix);
  CheckFormatAndVersion(top, Bytes, prefix);
  TPanelFile file;
  TakeText(top, Bytes, "title", file.Title, prefix);
  for (const TPanelField& field : kPanelFields)
    if (TakeText(top, Bytes, field.Key, file.Panel.*field.Text, prefix))
      file.FieldsGiven.insert(field.Key);
  TakeOcclusion(top, Bytes, file.Occlusion, prefix);
  for (const auto& member : top.items()) {
    if (!IsKnownKey(member.key()))
      file.Warnings.push_back(prefix + "the unknown key " + Quoted(member.key()) + " is ignored");
  }
  return file;
}

std::string FormatPanelFile(const TPanelState& Panel, const std::string& Title,
                            TOcclusion Occlusion) {
  TJson top;
  top["format"] = kPanelFileFormat;
  top["version"] = kPanelFileVersion;
  if (!Title.empty()) top["title"] = Title;
  for (const TPanelField& field : kPanelFields)
    top[field.Key] = Panel.*field.Text;
  top[kOcclusionKey] = std::string(OcclusionName(Occlusion));
  std::string text;
  try {
    text = top.dump(2, ' ', /*ensure_ascii=*/false, TJson::error_handler_t::strict) + "\n";
  } catch (const TJson::type_error&) {
    throw EPanelFileError("the panel cannot be saved: one of its texts is not UTF-8");
  }
  if (text.size() > kMaxPanelFileBytes) {
    throw EPanelFileError("the panel cannot be saved: its texts make a file larger than " +
                          std::to_string(kMaxPanelFileBytes / 1024) +
                          " KB, which could not be opened again");
  }
  return text;
}

}  // namespace veltrane
