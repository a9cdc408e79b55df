// The surfaces of a version 2 panel file.
#include "panel/PanelFileSurfaces.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrane::panel_file {

namespace {

// "surface 2" for the second: where a message about a member stands.
std::string SurfaceLead(const std::string& Prefix, size_t Index) {
  return Prefix + "surface " + std::to_string(Index + 1) + " of \"surfaces\": ";
}

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

std::optional<TRgb> ColourNamed(std::string_view Text) {
  if (Text.size() != 7 || Text[0] != '#') return std::nullopt;
  uint8_t channels[3];
  for (int k = 0; k < 3; ++k) {
    const int high = HexDigit(Text[1 + 2 * k]);
    const int low = HexDigit(Text[2 + 2 * k]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[k] = static_cast<uint8_t>(high * 16 + low);
  }
  return TRgb{channels[0], channels[1], channels[2]};
}

// A side of a grid: 1 to 2,000 in decimal digits, nothing else.
std::optional<int32_t> GridSide(std::string_view Text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (Text.empty() || error != std::errc() || end != Text.data() + Text.size() || value < 1 ||
      value > kMaxGridSide) {
    return std::nullopt;
  }
  return value;
}

std::optional<TSurfaceGrid> GridNamed(std::string_view Text) {
  const size_t cross = Text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const std::optional<int32_t> rows = GridSide(Text.substr(0, cross));
  const std::optional<int32_t> columns = GridSide(Text.substr(cross + 1));
  if (!rows || !columns) return std::nullopt;
  return TSurfaceGrid{*rows, *columns};
}

// The text of a member that must hold one.
const std::string& TextOf(const TJson& Value, const char* Key, const std::string& Lead) {
  if (!Value.is_string()) {
    throw EPanelFileError(Lead + "\"" + Key + "\" holds " + KindOf(Value) +
                          ", not a text in quotes");
  }
  return Value.get_ref<const std::string&>();
}

TRgb TakeColour(const TJson& Value, const char* Key, const std::string& Lead) {
  const std::string& text = TextOf(Value, Key, Lead);
  const std::optional<TRgb> colour = ColourNamed(text);
  if (!colour) {
    throw EPanelFileError(Lead + "\"" + Key + "\" is " + Quoted(text) +
                          ", not a colour written #rrggbb");
  }
  return *colour;
}

TSurfaceGrid TakeGrid(const TJson& Value, const std::string& Lead) {
  const std::string& text = TextOf(Value, "grid", Lead);
  const std::optional<TSurfaceGrid> grid = GridNamed(text);
  if (!grid) {
    throw EPanelFileError(Lead + "\"grid\" is " + Quoted(text) +
                          ", not rows x columns written RxC, each from 1 to " +
                          std::to_string(kMaxGridSide));
  }
  return *grid;
}

// One member of a surface; false for a key that a surface does not know.
bool TakeMember(const std::string& Key, const TJson& Value, TSurface& Surface,
                const std::string& Lead) {
  for (const TSurfaceField& field : kSurfaceFields) {
    if (Key != field.Key) continue;
    Surface.Texts.*field.Text = TextOf(Value, field.Key, Lead);
    return true;
  }
  TSurfaceLook& look = Surface.Look;
  if (Key == "name") {
    look.Name = TextOf(Value, "name", Lead);
  } else if (Key == "shown") {
    if (!Value.is_boolean())
      throw EPanelFileError(Lead + "\"shown\" holds " + KindOf(Value) + ", not true or false");
    look.Shown = Value.get<bool>();
  } else if (Key == "front") {
    look.Front = TakeColour(Value, "front", Lead);
  } else if (Key == "back") {
    look.Back = TakeColour(Value, "back", Lead);
  } else if (Key == "grid") {
    look.Grid = TakeGrid(Value, Lead);
  } else {
    return false;
  }
  return true;
}

TSurface TakeSurface(const TJson& Value, size_t Index, TPanelFile& File,
                     const std::string& Prefix) {
  const std::string lead = SurfaceLead(Prefix, Index);
  if (!Value.is_object())
    throw EPanelFileError(lead + "it is " + KindOf(Value) + ", not an object");
  TSurface surface;
  for (const auto& member : Value.items()) {
    if (TakeMember(member.key(), member.value(), surface, lead)) {
      if (Index == 0 && IsSurfaceKey(member.key())) File.FieldsGiven.insert(member.key());
      continue;
    }
    File.Warnings.push_back(lead + "the unknown key " + Quoted(member.key()) + " is ignored");
  }
  return surface;
}

std::string FacetsText(int64_t Facets) {
  std::string digits = std::to_string(Facets);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

}  // namespace

void CheckSceneFits(const TScene& Scene, const std::string& Lead) {
  if (Scene.SurfaceCount() > kMaxSurfaces) {
    throw EPanelFileError(Lead + "it has " + std::to_string(Scene.SurfaceCount()) +
                          " surfaces; a scene has 1 to " + std::to_string(kMaxSurfaces));
  }
  for (int k = 0; k < Scene.SurfaceCount(); ++k) {
    const TSurfaceGrid& grid = Scene.Look(k).Grid;
    if (!GridNamed(GridText(grid))) {
      throw EPanelFileError(Lead + "surface " + std::to_string(k + 1) + " has a grid of " +
                            GridText(grid) + "; each side is 1 to " + std::to_string(kMaxGridSide));
    }
  }
  const int64_t facets = Scene.NominalFacetCount();
  if (facets > kMaxSceneFacets) {
    throw EPanelFileError(Lead + "the surfaces' grids make up to " + FacetsText(facets) +
                          " facets, more than the " + FacetsText(kMaxSceneFacets) +
                          " a scene holds: make the grids coarser");
  }
}

void TakeSurfaces(const TJson& Surfaces, TPanelFile& File, const std::string& Prefix) {
  if (!Surfaces.is_array() || Surfaces.empty() || Surfaces.size() > kMaxSurfaces) {
    const std::string kind = Surfaces.is_array()
                                 ? "an array of " + std::to_string(Surfaces.size()) + " surfaces"
                                 : KindOf(Surfaces);
    throw EPanelFileError(Prefix + "\"surfaces\" holds " + kind + ", not an array of 1 to " +
                          std::to_string(kMaxSurfaces) + " surfaces");
  }
  TScene scene;
  for (size_t k = 0; k < Surfaces.size(); ++k) {
    TSurface surface = TakeSurface(Surfaces[k], k, File, Prefix);
    if (k == 0) {
      scene.FirstLook = surface.Look;
      scene.SetTexts(0, surface.Texts);
    } else {
      scene.More.push_back(std::move(surface));
    }
  }
  CheckSceneFits(scene, Prefix);
  for (const TSurfaceField& field : kSurfaceFields)
    File.Panel.*field.PanelText = scene.Panel.*field.PanelText;
  File.FirstLook = scene.FirstLook;
  File.More = std::move(scene.More);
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

TJson SurfacesOf(const TScene& Scene) {
  TJson surfaces = TJson::array();
  for (int k = 0; k < Scene.SurfaceCount(); ++k) {
    const TSurfaceLook& look = Scene.Look(k);
    const TSurfaceTexts texts = Scene.Texts(k);
    TJson surface;
    surface["name"] = look.Name;
    surface["shown"] = look.Shown;
    for (const TSurfaceField& field : kSurfaceFields)
      surface[field.Key] = texts.*field.Text;
    surface["front"] = ColourText(look.Front);
    surface["back"] = ColourText(look.Back);
    surface["grid"] = GridText(look.Grid);
    surfaces.push_back(std::move(surface));
  }
  return surfaces;
}

}  // namespace veltrane::panel_file
