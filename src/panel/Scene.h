// A scene: one to eight surfaces drawn in one picture. The panel's texts
// hold what the scene shares (the view, the light, the eye's distance, the
// picture window, t) and the first surface's formulas and limits; each
// further surface has formulas and limits of its own. Every surface has a
// look: a name, whether it is shown, its front and back colours and its
// grid of rows x columns. A scene of one shown surface with the default
// look is exactly the panel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panel/PanelState.h"

namespace veltrane {

struct TRgb {
  uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

// The colours of a facet seen from its front and from its back.
inline constexpr TRgb kDefaultFront{143, 235, 255};
inline constexpr TRgb kDefaultBack{255, 188, 112};

inline constexpr int kMaxSurfaces = 8;
// A grid has 1 to 2,000 steps on a side; a scene holds at most 2,000,000
// facets of its surfaces in all.
inline constexpr int32_t kMaxGridSide = 2000;
inline constexpr int64_t kMaxSceneFacets = 2000000;

// The r range in Rows steps, the s range in Columns steps, walked by the
// same repeated additions as the panel's grid of 80 x 20.
struct TSurfaceGrid {
  int32_t Rows = 80;
  int32_t Columns = 20;
  friend bool operator==(const TSurfaceGrid&, const TSurfaceGrid&) = default;
};

// The facets a grid makes at most: the walk reaches one step beyond both
// upper limits, so Rows + 1 bands of Columns + 1 cells.
inline int64_t NominalFacets(const TSurfaceGrid& Grid) {
  return (int64_t{Grid.Rows} + 1) * (int64_t{Grid.Columns} + 1);
}

struct TSurfaceLook {
  std::string Name;
  bool Shown = true;
  TRgb Front = kDefaultFront;
  TRgb Back = kDefaultBack;
  TSurfaceGrid Grid;
  friend bool operator==(const TSurfaceLook&, const TSurfaceLook&) = default;
};

// A surface's own texts, keyed as the panel's fields: x, y, z, r1, r2, s1,
// s2; each starts as the panel's initial text.
struct TSurfaceTexts {
  std::string EditRovX = TPanelState{}.EditRovX;
  std::string EditRovY = TPanelState{}.EditRovY;
  std::string EditRovZ = TPanelState{}.EditRovZ;
  std::string EditR1 = TPanelState{}.EditR1;
  std::string EditR2 = TPanelState{}.EditR2;
  std::string EditS1 = TPanelState{}.EditS1;
  std::string EditS2 = TPanelState{}.EditS2;
  friend bool operator==(const TSurfaceTexts&, const TSurfaceTexts&) = default;
};

struct TSurfaceField {
  const char* Key;
  std::string TSurfaceTexts::*Text;
  std::string TPanelState::*PanelText;  // the panel's field of the same key
};

inline constexpr TSurfaceField kSurfaceFields[] = {
    {"x", &TSurfaceTexts::EditRovX, &TPanelState::EditRovX},
    {"y", &TSurfaceTexts::EditRovY, &TPanelState::EditRovY},
    {"z", &TSurfaceTexts::EditRovZ, &TPanelState::EditRovZ},
    {"r1", &TSurfaceTexts::EditR1, &TPanelState::EditR1},
    {"r2", &TSurfaceTexts::EditR2, &TPanelState::EditR2},
    {"s1", &TSurfaceTexts::EditS1, &TPanelState::EditS1},
    {"s2", &TSurfaceTexts::EditS2, &TPanelState::EditS2},
};

// Whether a panel key is one of a surface's own.
bool IsSurfaceKey(const std::string& Key);

struct TSurface {
  TSurfaceTexts Texts;
  TSurfaceLook Look;
  friend bool operator==(const TSurface&, const TSurface&) = default;
};

struct TSceneState {
  TPanelState Panel;           // the shared texts and the first surface's own
  TSurfaceLook FirstLook;      // the first surface's look
  std::vector<TSurface> More;  // the second surface on

  int SurfaceCount() const { return 1 + static_cast<int>(More.size()); }
  const TSurfaceLook& Look(int Surface) const {
    return Surface == 0 ? FirstLook : More[static_cast<size_t>(Surface) - 1].Look;
  }
  TSurfaceLook& Look(int Surface) {
    return Surface == 0 ? FirstLook : More[static_cast<size_t>(Surface) - 1].Look;
  }
  // The surface's own texts.
  TSurfaceTexts Texts(int Surface) const;
  void SetTexts(int Surface, const TSurfaceTexts& Texts);
  // The panel as a rendering of the surface alone reads it: the shared
  // texts with the surface's own.
  TPanelState SurfacePanel(int Surface) const;
  // Whether the scene is the panel alone: one surface, shown, unnamed, with
  // the default colours and grid.
  bool IsPanelAlone() const { return More.empty() && FirstLook == TSurfaceLook{}; }
  // The facets of every surface's grid at most, shown or not.
  int64_t NominalFacetCount() const;

  friend bool operator==(const TSceneState& A, const TSceneState& B);
};

// The scene of the panel alone.
inline TSceneState SceneOf(const TPanelState& Panel) {
  TSceneState scene;
  scene.Panel = Panel;
  return scene;
}

// "#rrggbb" (any case of the digits) and the colour it names, or none.
std::optional<TRgb> ColourNamed(std::string_view Text);
std::string ColourText(TRgb Colour);  // lower case
// "RxC", each side 1 to 2,000, and the grid it names, or none.
std::optional<TSurfaceGrid> GridNamed(std::string_view Text);
std::string GridText(const TSurfaceGrid& Grid);

// A count with its thousands set apart: "2,000,000".
std::string CountText(int64_t Count);

// "Surface 2" or "Surface 2 (sphere)": how messages name a surface,
// counted from 1.
std::string SurfacePlace(const TSceneState& Scene, int Surface);

}  // namespace veltrane
