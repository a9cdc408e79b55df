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

// The text of a member that must hold one.
const std::string& TextOf(const TJson& Value, const char* Key, const std::string& Lead) {
  if (!Value.is_string()) {
    throw EPanelFileError(Lead + "\"" + Key + "\" holds " + KindOf(Value) +
                          ", not a text in quotes");
  }
  // A reference into the parsed document, with no copy made: it holds only while Value lives.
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
  // The texts are tried first, through the table that SurfacesOf writes from. A string is kept as
  // it stands, number or not; only its type is checked here.
  for (const TSurfaceField& field : kSurfaceFields) {
    if (Key != field.Key) continue;
    Surface.Texts.*field.Text = TextOf(Value, field.Key, Lead);
    return true;
  }
  TSurfaceLook& look = Surface.Look;
  if (Key == "name") {
    look.Name = TextOf(Value, "name", Lead);
  } else if (Key == "shown") {
    // Only a JSON boolean will do: 1, or "true" in quotes, is refused.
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
    // Not a refusal: TakeSurface turns this into a warning and goes on with the next member.
    return false;
  }
  return true;
}

TSurface TakeSurface(const TJson& Value, size_t Index, TPanelFile& File,
                     const std::string& Prefix) {
  const std::string lead = SurfaceLead(Prefix, Index);
  if (!Value.is_object())
    throw EPanelFileError(lead + "it is " + KindOf(Value) + ", not an object");
  // A member that the file leaves out keeps what a new TSurface holds.
  TSurface surface;
  for (const auto& member : Value.items()) {
    if (TakeMember(member.key(), member.value(), surface, lead)) {
      // FieldsGiven speaks of the panel's fields, and only the first surface's texts end up in
      // File.Panel; keys of later surfaces are not noted.
      if (Index == 0 && IsSurfaceKey(member.key())) File.FieldsGiven.insert(member.key());
      continue;
    }
    File.Warnings.push_back(lead + "the unknown key " + Quoted(member.key()) + " is ignored");
  }
  return surface;
}

}  // namespace

// Shared by reading and writing, so that both keep the same limits; Lead alone tells the two apart
// in the message.
void CheckSceneFits(const TSceneState& Scene, const std::string& Lead) {
  if (Scene.SurfaceCount() > kMaxSurfaces) {
    throw EPanelFileError(Lead + "it has " + std::to_string(Scene.SurfaceCount()) +
                          " surfaces; a scene has 1 to " + std::to_string(kMaxSurfaces));
  }
  for (int k = 0; k < Scene.SurfaceCount(); ++k) {
    const TSurfaceGrid& grid = Scene.Look(k).Grid;
    // The range check is the reader's own: the grid is spelled as text and read back, and a grid
    // that GridNamed does not take, as in TakeGrid, is refused.
    if (!GridNamed(GridText(grid))) {
      throw EPanelFileError(Lead + "surface " + std::to_string(k + 1) + " has a grid of " +
                            GridText(grid) + "; each side is 1 to " + std::to_string(kMaxGridSide));
    }
  }
  // The limit is on all grids together, so sides that pass one by one can still fail here:
  // 2000x2000 alone makes 4,000,000 cells.
  const int64_t facets = Scene.NominalFacetCount();
  if (facets > kMaxSceneFacets) {
    throw EPanelFileError(Lead + "the surfaces' grids make up to " + CountText(facets) +
                          " facets, more than the " + CountText(kMaxSceneFacets) +
                          " a scene holds: make the grids coarser");
  }
}

void TakeSurfaces(const TJson& Surfaces, TPanelFile& File, const std::string& Prefix) {
  // The kind is tested first because an object has a size too: one with three members would pass
  // the count.
  if (!Surfaces.is_array() || Surfaces.empty() || Surfaces.size() > kMaxSurfaces) {
    const std::string kind = Surfaces.is_array()
                                 ? "an array of " + std::to_string(Surfaces.size()) + " surfaces"
                                 : KindOf(Surfaces);
    throw EPanelFileError(Prefix + "\"surfaces\" holds " + kind + ", not an array of 1 to " +
                          std::to_string(kMaxSurfaces) + " surfaces");
  }
  // Gathered apart from File, so that the panel and the looks change only once every surface is
  // read and the whole scene fits.
  TSceneState scene;
  for (size_t k = 0; k < Surfaces.size(); ++k) {
    TSurface surface = TakeSurface(Surfaces[k], k, File, Prefix);
    if (k == 0) {
      scene.FirstLook = surface.Look;
      scene.SetTexts(0, surface.Texts);
    } else {
      // File order is kept: the third entry, k = 2, becomes More[1].
      scene.More.push_back(std::move(surface));
    }
  }
  CheckSceneFits(scene, Prefix);
  // Field by field, not the whole panel: TakeTexts has already put the shared texts into
  // File.Panel, and scene.Panel holds none of them from the file.
  for (const TSurfaceField& field : kSurfaceFields)
    File.Panel.*field.PanelText = scene.Panel.*field.PanelText;
  File.FirstLook = scene.FirstLook;
  File.More = std::move(scene.More);
}

// Writes the keys that TakeMember reads, in the order set here, since TJson keeps insertion order.
// A name that is not UTF-8 passes through and is refused when FileText dumps the document.
TJson SurfacesOf(const TSceneState& Scene) {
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
