// Reading a scene and counting its facets before anything is evaluated.
//
// Each shown surface is its own panel (the shared texts with its formulas
// and limits, TSceneState::SurfacePanel), read as a rendering reads the panel;
// its grid steps divide its ranges by its rows and columns, and its cells
// are counted by the very walk of the rendering. A scene whose surfaces
// would take more than 2,000,000 facets in all is refused, with how many
// it would take.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/GridWalk.h"
#include "engine/ReadPanel.h"
#include "graph3d/Draw3D.h"
#include "panel/Scene.h"

namespace veltrane {

struct TSurfacePlan {
  int Surface = 0;  // its place in the scene, from 0
  TRenderValues Values;
  TGridLimits Limits{};
  int64_t Cells = 0;
};

struct TScenePlan {
  TRenderValues Shared;  // the view's values, as the first shown surface's panel gives them
  std::vector<TSurfacePlan> Surfaces;  // the shown ones, in the scene's order
  int64_t Cells = 0;
};

// Reads the scene into Draw3D's fields (the first shown surface's panel,
// then each shown surface's) and plans each shown surface's grid for the
// whole-surface or the progressive rendering. A fault or a refusal of a
// surface names it (EFloatError::SetSurface); the refusal of too many
// facets is TFault::Refused.
TScenePlan PlanScene(const TSceneState& Scene, TDraw3D& Draw3D, bool Progressive);

// Sets the surface's limits and steps in Draw3D, as its plan found them.
void SetSurfaceGrid(TDraw3D& Draw3D, const TSurfacePlan& Plan);

}  // namespace veltrane
