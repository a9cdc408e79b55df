// Panel files (.veltrane): the panel's texts, the occlusion and a title kept
// as one JSON object, {"format": "veltrane-panel", "version": 1, "title":
// ..., "x": ..., "occlusion": "painter"}, with one string per field keyed
// as in PanelFields.h. A scene that the panel alone cannot hold (Scene.h)
// is version 2: the shared texts at the top, and each surface's own texts
// and look in "surfaces": [{"name": ..., "shown": true, "x": ..., "front":
// "#8febff", "back": "#ffbc70", "grid": "80x20"}, ...]. Files are untrusted
// input: a file that cannot be taken whole is refused with a message that
// names the file and the place, and nothing is taken from it.
#pragma once

#include <cstddef>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "panel/Occlusion.h"
#include "panel/PanelState.h"
#include "panel/Scene.h"

namespace veltrane {

inline constexpr const char* kPanelFileFormat = "veltrane-panel";
inline constexpr int kPanelFileVersion = 1;
inline constexpr int kSceneFileVersion = 2;
inline constexpr const char* kPanelFileExtension = ".veltrane";
// A panel is a few hundred bytes; a larger file is a mistake, not a panel.
inline constexpr size_t kMaxPanelFileBytes = size_t{64} * 1024;

// What a panel file holds: every field not in the file keeps its initial
// text. Warnings name what was ignored (keys this version does not know).
struct TPanelFile {
  TPanelState Panel;
  TOcclusion Occlusion = TOcclusion::Painter;
  std::string Title;
  std::set<std::string> FieldsGiven;  // the keys of the fields in the file
  std::vector<std::string> Warnings;
  // The first surface's look and the surfaces after it: the defaults and
  // none in a version 1 file.
  TSurfaceLook FirstLook;
  std::vector<TSurface> More;

  TSceneState Scene() const { return {.Panel = Panel, .FirstLook = FirstLook, .More = More}; }
};

// A file refused, or a panel that cannot be written as one; what() says
// which file, where and why.
class EPanelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Takes a panel file's bytes; Name (the file's path) starts every message.
TPanelFile ParsePanelFile(std::string_view Bytes, const std::string& Name);

// Reads and takes the file at Path: a folder, a missing or unreadable file
// and one over kMaxPanelFileBytes are refused like a file that is not one.
TPanelFile ReadPanelFile(const std::string& Path);

// The file's text for a panel: every field and the occlusion, the title when
// not empty, UTF-8 as it stands. A text that is not UTF-8, or a file that would be larger than
// kMaxPanelFileBytes and so could not be read back, raises EPanelFileError.
std::string FormatPanelFile(const TPanelState& Panel, const std::string& Title,
                            TOcclusion Occlusion = TOcclusion::Painter);
// The file's text for a scene: version 1, the panel's file byte for byte,
// when the panel alone holds it, otherwise version 2. A scene that a file
// cannot hold (no surface or more than eight, a grid side beyond 1..2,000,
// more than 2,000,000 facets) raises EPanelFileError too.
std::string FormatPanelFile(const TSceneState& Scene, const std::string& Title,
                            TOcclusion Occlusion = TOcclusion::Painter);

}  // namespace veltrane
