// A scene's surfaces and the panel that a rendering of one of them reads.
#include "panel/Scene.h"

#include <charconv>
#include <system_error>

#include "panel/PanelFields.h"

namespace veltrane {

namespace {

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// A side of a grid: 1 to 2,000 in decimal digits, nothing else.
std::optional<int32_t> GridSide(std::string_view Text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check refuses "80a"; a value
  // too large for int32_t comes back as an error, and a minus sign, which from_chars does accept,
  // falls to value < 1.
  if (Text.empty() || error != std::errc() || end != Text.data() + Text.size() || value < 1 ||
      value > kMaxGridSide) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<TRgb> ColourNamed(std::string_view Text) {
  // The exact length is what makes the indexes 1 to 6 below valid.
  if (Text.size() != 7 || Text[0] != '#') return std::nullopt;
  uint8_t channels[3];
  for (int k = 0; k < 3; ++k) {
    const int high = HexDigit(Text[1 + 2 * k]);
    const int low = HexDigit(Text[2 + 2 * k]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one channel: "#8febff" gives 8 * 16 + 15 = 143, then 235 and 255.
    channels[k] = static_cast<uint8_t>(high * 16 + low);
  }
  return TRgb{channels[0], channels[1], channels[2]};
}

std::optional<TSurfaceGrid> GridNamed(std::string_view Text) {
  const size_t cross = Text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  // The split is at the first x, so in "80x20x5" the columns text is "20x5", which GridSide
  // refuses, as it does an empty side.
  const std::optional<int32_t> rows = GridSide(Text.substr(0, cross));
  const std::optional<int32_t> columns = GridSide(Text.substr(cross + 1));
  if (!rows || !columns) return std::nullopt;
  return TSurfaceGrid{*rows, *columns};
}

std::string ColourText(TRgb Colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (const uint8_t channel : {Colour.R, Colour.G, Colour.B}) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 15];
  }
  return text;
}

std::string GridText(const TSurfaceGrid& Grid) {
  return std::to_string(Grid.Rows) + "x" + std::to_string(Grid.Columns);
}

bool IsSurfaceKey(const std::string& Key) {
  for (const TSurfaceField& field : kSurfaceFields)
    if (Key == field.Key) return true;
  return false;
}

TSurfaceTexts TSceneState::Texts(int Surface) const {
  // The first surface's texts live in Panel and those of surface n in More[n - 1], so Surface must
  // lie in 0 to SurfaceCount() - 1.
  if (Surface != 0) return More[static_cast<size_t>(Surface) - 1].Texts;
  TSurfaceTexts texts;
  for (const TSurfaceField& field : kSurfaceFields)
    texts.*field.Text = Panel.*field.PanelText;
  return texts;
}

void TSceneState::SetTexts(int Surface, const TSurfaceTexts& Texts) {
  if (Surface != 0) {
    More[static_cast<size_t>(Surface) - 1].Texts = Texts;
    return;
  }
  for (const TSurfaceField& field : kSurfaceFields)
    Panel.*field.PanelText = Texts.*field.Text;
}

TPanelState TSceneState::SurfacePanel(int Surface) const {
  // Starting from a copy of Panel keeps the shared texts, such as the angles and t; the loop then
  // replaces the texts that a surface owns, and the scene itself stays unchanged.
  TPanelState panel = Panel;
  if (Surface == 0) return panel;
  const TSurfaceTexts& texts = More[static_cast<size_t>(Surface) - 1].Texts;
  for (const TSurfaceField& field : kSurfaceFields)
    panel.*field.PanelText = texts.*field.Text;
  return panel;
}

int64_t TSceneState::NominalFacetCount() const {
  int64_t facets = NominalFacets(FirstLook.Grid);
  for (const TSurface& surface : More)
    facets += NominalFacets(surface.Look.Grid);
  return facets;
}

bool operator==(const TSceneState& A, const TSceneState& B) {
  // TPanelState declares no operator==, so this comparison cannot be defaulted like those of the
  // surface types.
  return SameTexts(A.Panel, B.Panel) && A.FirstLook == B.FirstLook && A.More == B.More;
}

std::string CountText(int64_t Count) {
  const std::string digits = std::to_string(Count);
  std::string text;
  for (size_t k = 0; k < digits.size(); ++k) {
    const size_t left = digits.size() - k;  // digits from here to the end
    // A comma goes in where a multiple of three digits is left: in 2000000 at k = 1 (six left) and
    // k = 4 (three left). The test for '-' keeps -100000 from becoming "-,100,000".
    if (k > 0 && digits[k - 1] != '-' && left % 3 == 0) text += ',';
    text += digits[k];
  }
  return text;
}

std::string SurfacePlace(const TSceneState& Scene, int Surface) {
  std::string place = "Surface " + std::to_string(Surface + 1);
  const std::string& name = Scene.Look(Surface).Name;
  if (!name.empty()) place += " (" + name + ")";
  return place;
}

}  // namespace veltrane
