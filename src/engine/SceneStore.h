// The facet store of a scene's rendering: sized for the rendering, the axis
// strip first, then the cells of each shown surface in turn, each facet
// with the surface whose colours shade it. The records move with their
// surfaces when the store is put in depth order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Facets.h"
#include "engine/Shading.h"
#include "graph3d/Points.h"
#include "panel/Scene.h"

namespace veltrane {

inline TFacetColour FacetColourOf(TRgb Colour) {
  return {Colour.R, Colour.G, Colour.B};
}

inline TFacetColours FacetColoursOf(const TSurfaceLook& Look) {
  return {.Front = FacetColourOf(Look.Front), .Back = FacetColourOf(Look.Back)};
}

struct TSceneStore {
  // The surface of the axis strip's facets, which take the default colours.
  static constexpr uint8_t kAxisStrip = 255;

  std::vector<TFacet> Facets;    // Count of them filled
  std::vector<uint8_t> Surface;  // by facet: its surface, from 0, or kAxisStrip
  std::array<TFacetColours, kMaxSurfaces> Colours{};  // by surface
  int32_t Count = 0;

  const TFacetColours& ColoursOf(int32_t Facet) const {
    static constexpr TFacetColours kAxisColours{};
    const uint8_t surface = Surface[static_cast<size_t>(Facet)];
    return surface == kAxisStrip ? kAxisColours : Colours[surface];
  }
  // Room for Facets records, none filled, each surface's colours taken
  // from the scene.
  void Start(const TSceneState& Scene, int64_t Facets);
  // The axis strip as the first records, marked as the strip's: the room is
  // not cleared between renderings, so every record says whose it is.
  void FillAxisStrip(const TPoint3D& Eye);
};

}  // namespace veltrane
