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
#include "panel/PanelFileJson.h"
#include "panel/PanelFileSurfaces.h"
#include "panel/Scene.h"

namespace veltrane {

namespace {

using panel_file::KindOf;
using panel_file::kLongestDetail;
using panel_file::Printable;
using panel_file::Quoted;
using panel_file::TJson;

constexpr const char* kSurfacesKey = "surfaces";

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
  // The keys of the surface being read, and how many surfaces began.
  std::unordered_set<std::string> surfaceKeys;
  size_t surfaces = 0;
  const TJson::parser_callback_t noKeyTwice = [&](int Depth, nlohmann::json::parse_event_t Event,
                                                  TJson& Parsed) {
    if (Depth == 1 && Event == nlohmann::json::parse_event_t::key) {
      lastKey = Parsed.get<std::string>();
      if (!keys.insert(lastKey).second) {
        throw EPanelFileError(Prefix + "the key " + Quoted(lastKey) + " is given twice" +
                              LineAndColumn(Bytes, FindKey(Bytes, lastKey, 2).Key));
      }
    }
    if (lastKey != kSurfacesKey) return true;
    if (Depth == 2 && Event == nlohmann::json::parse_event_t::object_start) {
      surfaceKeys.clear();
      ++surfaces;
    }
    if (Depth == 3 && Event == nlohmann::json::parse_event_t::key &&
        !surfaceKeys.insert(Parsed.get<std::string>()).second) {
      throw EPanelFileError(Prefix + "surface " + std::to_string(surfaces) +
                            " of \"surfaces\": the key " + Quoted(Parsed.get<std::string>()) +
                            " is given twice");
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

// The version of the file: 1 or 2.
int64_t CheckFormatAndVersion(const TJson& Top, std::string_view Bytes, const std::string& Prefix) {
  const auto format = Top.find("format");
  if (format == Top.end()) throw EPanelFileError(Prefix + "not a panel file: it has no \"format\"");
  if (!format->is_string() || format->get_ref<const std::string&>() != kPanelFileFormat) {
    throw EPanelFileError(Prefix + "\"format\" is " + KindOf(*format) + ", not \"" +
                          kPanelFileFormat + "\": not a panel file" + WhereValue(Bytes, "format"));
  }
  const auto version = Top.find("version");
  if (version == Top.end()) throw EPanelFileError(Prefix + "it has no \"version\"");
  if (!version->is_number_integer() || (version->get<int64_t>() != kPanelFileVersion &&
                                        version->get<int64_t>() != kSceneFileVersion)) {
    throw EPanelFileError(Prefix + "\"version\" is " + KindOf(*version) +
                          ": this Veltrane reads versions " + std::to_string(kPanelFileVersion) +
                          " and " + std::to_string(kSceneFileVersion) + " only" +
                          WhereValue(Bytes, "version"));
  }
  return version->get<int64_t>();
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

bool IsKnownKey(const std::string& Key, int64_t Version) {
  if (Key == "format" || Key == "version" || Key == "title" || Key == kOcclusionKey) return true;
  if (Version == kSceneFileVersion && Key == kSurfacesKey) return true;
  for (const TPanelField& field : kPanelFields)
    if (Key == field.Key) return true;
  return false;
}

// The shared texts, which both versions keep at the top, and the surfaces'
// own: at the top of version 1, in "surfaces" in version 2.
void TakeTexts(const TJson& Top, std::string_view Bytes, int64_t Version, TPanelFile& File,
               const std::string& Prefix) {
  for (const TPanelField& field : kPanelFields) {
    if (Version == kSceneFileVersion && IsSurfaceKey(field.Key)) {
      if (Top.contains(field.Key)) {
        File.Warnings.push_back(Prefix + "the key " + Quoted(field.Key) +
                                " is ignored: in version 2 it belongs to a surface of "
                                "\"surfaces\"");
      }
      continue;
    }
    if (TakeText(Top, Bytes, field.Key, File.Panel.*field.Text, Prefix))
      File.FieldsGiven.insert(field.Key);
  }
  if (Version != kSceneFileVersion) return;
  const auto surfaces = Top.find(kSurfacesKey);
  if (surfaces == Top.end())
    throw EPanelFileError(Prefix + "version 2 needs \"surfaces\", and it has none");
  panel_file::TakeSurfaces(*surfaces, File, Prefix);
}

// The document as a file's text, refused when it could not be read back.
std::string FileText(const TJson& Top) {
  std::string text;
  try {
    text = Top.dump(2, ' ', /*ensure_ascii=*/false, TJson::error_handler_t::strict) + "\n";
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
  const int64_t version = CheckFormatAndVersion(top, Bytes, prefix);
  TPanelFile file;
  TakeText(top, Bytes, "title", file.Title, prefix);
  TakeTexts(top, Bytes, version, file, prefix);
  TakeOcclusion(top, Bytes, file.Occlusion, prefix);
  for (const auto& member : top.items()) {
    if (!IsKnownKey(member.key(), version))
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
  return FileText(top);
}

std::string FormatPanelFile(const TSceneState& Scene, const std::string& Title,
                            TOcclusion Occlusion) {
  if (Scene.IsPanelAlone()) return FormatPanelFile(Scene.Panel, Title, Occlusion);
  panel_file::CheckSceneFits(Scene, "the scene cannot be saved: ");
  TJson top;
  top["format"] = kPanelFileFormat;
  top["version"] = kSceneFileVersion;
  if (!Title.empty()) top["title"] = Title;
  for (const TPanelField& field : kPanelFields)
    if (!IsSurfaceKey(field.Key)) top[field.Key] = Scene.Panel.*field.Text;
  top[kOcclusionKey] = std::string(OcclusionName(Occlusion));
  top[kSurfacesKey] = panel_file::SurfacesOf(Scene);
  return FileText(top);
}

}  // namespace veltrane
