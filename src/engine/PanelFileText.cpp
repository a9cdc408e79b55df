// Panel files as text: the JSON object taken apart into a panel, and a panel
// put into one.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/PanelFields.h"
#include "engine/PanelFile.h"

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
  std::string Text;
  for (const char Byte : Bytes.substr(0, Longest))
    Text += Byte >= ' ' && Byte <= '~' ? Byte : '?';
  if (Bytes.size() > Longest) Text += "...";
  return Text;
}

std::string Quoted(std::string_view Text) {
  std::string Result(1, '"');
  Result += Printable(Text);
  Result += '"';
  return Result;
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

// The parser's message without its code: "at line 3, column 7: ...", or
// "number overflow parsing '1e400'".
std::string WhatTheParserSays(const nlohmann::json::exception& Error) {
  std::string_view What = Error.what();
  for (const std::string_view Lead : {std::string_view("] "), std::string_view("parse error ")}) {
    const size_t Start = What.find(Lead);
    if (Start != std::string_view::npos) What.remove_prefix(Start + Lead.size());
  }
  return Printable(What, kLongestDetail);
}

// The top-level object; a key given twice there is refused, since one of
// its two values would be dropped unseen.
TJson ParseJson(std::string_view Bytes, const std::string& Prefix) {
  if (Bytes.empty()) throw EPanelFileError(Prefix + "the file is empty, not a panel file");
  std::unordered_set<std::string> Keys;
  const TJson::parser_callback_t NoKeyTwice = [&](int Depth, nlohmann::json::parse_event_t Event,
                                                  TJson& Parsed) {
    if (Depth == 1 && Event == nlohmann::json::parse_event_t::key &&
        !Keys.insert(Parsed.get<std::string>()).second) {
      throw EPanelFileError(Prefix + "the key " + Quoted(Parsed.get<std::string>()) +
                            " is given twice");
    }
    return true;
  };
  try {
    TJson Top = TJson::parse(Bytes.begin(), Bytes.end(), NoKeyTwice);
    if (!Top.is_object()) {
      throw EPanelFileError(Prefix + "not a panel file: it holds " + KindOf(Top) +
                            ", not a JSON object");
    }
    return Top;
  } catch (const TJson::parse_error& Error) {
    throw EPanelFileError(Prefix + "not JSON " + WhatTheParserSays(Error));
  } catch (const nlohmann::json::exception& Error) {  // such as a number beyond a double
    throw EPanelFileError(Prefix + "not JSON: " + WhatTheParserSays(Error));
  }
}

void CheckFormatAndVersion(const TJson& Top, const std::string& Prefix) {
  const auto Format = Top.find("format");
  if (Format == Top.end()) throw EPanelFileError(Prefix + "not a panel file: it has no \"format\"");
  if (!Format->is_string() || Format->get_ref<const std::string&>() != kPanelFileFormat) {
    throw EPanelFileError(Prefix + "\"format\" is " + KindOf(*Format) + ", not \"" +
                          kPanelFileFormat + "\": not a panel file");
  }
  const auto Version = Top.find("version");
  if (Version == Top.end()) throw EPanelFileError(Prefix + "it has no \"version\"");
  if (!Version->is_number_integer() || Version->get<int64_t>() != kPanelFileVersion) {
    throw EPanelFileError(Prefix + "\"version\" is " + KindOf(*Version) +
                          ": this Veltrane reads version " + std::to_string(kPanelFileVersion) +
                          " only");
  }
}

// The text of a key that must hold one; the key being absent leaves Text.
// Whether the key is there.
bool TakeText(const TJson& Top, const char* Key, std::string& Text, const std::string& Prefix) {
  const auto Value = Top.find(Key);
  if (Value == Top.end()) return false;
  if (!Value->is_string()) {
    throw EPanelFileError(Prefix + "\"" + Key + "\" holds " + KindOf(*Value) +
                          ", not a text in quotes");
  }
  Text = Value->get<std::string>();
  return true;
}

bool IsKnownKey(const std::string& Key) {
  if (Key == "format" || Key == "version" || Key == "title") return true;
  for (const TPanelField& Field : kPanelFields)
    if (Key == Field.Key) return true;
  return false;
}

}  // namespace

TPanelFile ParsePanelFile(std::string_view Bytes, const std::string& Name) {
  // The file's name as given, whole: the user knows it by that.
  std::string Prefix(1, '"');
  Prefix += Name;
  Prefix += "\": ";
  if (Bytes.size() > kMaxPanelFileBytes) {
    throw EPanelFileError(Prefix + "larger than " + std::to_string(kMaxPanelFileBytes / 1024) +
                          " KB, too large for a panel file");
  }
  const TJson Top = ParseJson(Bytes, Prefix);
  CheckFormatAndVersion(Top, Prefix);
  TPanelFile File;
  TakeText(Top, "title", File.Title, Prefix);
  for (const TPanelField& Field : kPanelFields)
    if (TakeText(Top, Field.Key, File.Panel.*Field.Text, Prefix))
      File.FieldsGiven.insert(Field.Key);
  for (const auto& Member : Top.items()) {
    if (!IsKnownKey(Member.key()))
      File.Warnings.push_back(Prefix + "the unknown key " + Quoted(Member.key()) + " is ignored");
  }
  return File;
}

std::string FormatPanelFile(const TPanelState& Panel, const std::string& Title) {
  TJson Top;
  Top["format"] = kPanelFileFormat;
  Top["version"] = kPanelFileVersion;
  if (!Title.empty()) Top["title"] = Title;
  for (const TPanelField& Field : kPanelFields)
    Top[Field.Key] = Panel.*Field.Text;
  std::string Text;
  try {
    Text = Top.dump(2, ' ', /*ensure_ascii=*/false, TJson::error_handler_t::strict) + "\n";
  } catch (const TJson::type_error&) {
    throw EPanelFileError("the panel cannot be saved: one of its texts is not UTF-8");
  }
  if (Text.size() > kMaxPanelFileBytes) {
    throw EPanelFileError("the panel cannot be saved: its texts make a file larger than " +
                          std::to_string(kMaxPanelFileBytes / 1024) +
                          " KB, which could not be opened again");
  }
  return Text;
}

}  // namespace veltrane
