#include "engine/SceneStore.h"

namespace veltrane {

void TSceneStore::Start(const TSceneState& Scene, int64_t FacetCount) {
  Facets.assign(static_cast<size_t>(FacetCount), TFacet{});
  Surface.assign(static_cast<size_t>(FacetCount), kAxisStrip);
  Count = 0;
  for (int k = 0; k < Scene.SurfaceCount(); ++k)
    Colours[static_cast<size_t>(k)] = FacetColoursOf(Scene.Look(k));
}

}  // namespace veltrane
