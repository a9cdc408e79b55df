// The panel file reader on arbitrary bytes: it takes the file or refuses it
// with EPanelFileError, nothing else; and a file it takes, written again,
// reads back as the same scene, occlusion and title with no warning.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFinding.h"
#include "panel/PanelFields.h"
#include "panel/PanelFile.h"

namespace {

using veltrane::fuzz::Require;

// A file taken may still be one that cannot be written again: a text that
// the reader took is UTF-8, so only the size may refuse it.
void CheckRoundTrip(const veltrane::TPanelFile& File) {
  std::string text;
  try {
    text = veltrane::FormatPanelFile(File.Scene(), File.Title, File.Occlusion);
  } catch (const veltrane::EPanelFileError&) {
    return;
  }
  const veltrane::TPanelFile again = veltrane::ParsePanelFile(text, "again");
  Require(veltrane::SameTexts(again.Panel, File.Panel),
          "a panel that does not survive a round trip");
  Require(again.Scene() == File.Scene(), "a scene that does not survive a round trip");
  Require(again.Occlusion == File.Occlusion, "an occlusion that does not survive a round trip");
  Require(again.Title == File.Title, "a title that does not survive a round trip");
  Require(again.Warnings.empty(), "a written file with a warning");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
  veltrane::TPanelFile file;
  try {
    file = veltrane::ParsePanelFile(bytes, "fuzz.veltrane");
  } catch (const veltrane::EPanelFileError& error) {
    Require(std::string_view(error.what()).starts_with("\"fuzz.veltrane\": "),
            "a refusal that does not name the file");
    return 0;
  }
  Require(Size <= veltrane::kMaxPanelFileBytes, "a file over the limit taken");
  CheckRoundTrip(file);
  return 0;
}
