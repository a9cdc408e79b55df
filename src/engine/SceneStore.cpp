#include "engine/SceneStore.h"

#include <algorithm>
#include <span>

#include "engine/AxisFacets.h"

namespace veltrane {

// Records beyond Count are never read, so the room is not cleared: a fine
// grid's store is tens of megabytes.
void TSceneStore::Start(const TSceneState& Scene, int64_t FacetCount) {
  Facets.resize(static_cast<size_t>(FacetCount));
  Surface.resize(static_cast<size_t>(FacetCount));
  Count = 0;
  for (int k = 0; k < Scene.SurfaceCount(); ++k)
    Colours[static_cast<size_t>(k)] = FacetColoursOf(Scene.Look(k));
}

void TSceneStore::FillAxisStrip(const TPoint3D& Eye) {
  FillAxisFacets(std::span<TFacet>(Facets), Eye);
  std::fill_n(Surface.begin(), kAxisFacetCount, kAxisStrip);
  Count = kAxisFacetCount;
}

}  // namespace veltrane
