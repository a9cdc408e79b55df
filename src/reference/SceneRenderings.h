// A scene's two renderings in their plain form, the definition that the
// plotter's scene renderings are held to: one store of the axis strip (for
// the whole surface) and every shown surface's cells in the order of its
// walk, every corner evaluated for every cell, whole records (with their
// surfaces) sorted in place by the exact quicksort, and every facet shaded
// with its surface's colours and drawn through the plain canvas.
#pragma once

#include "engine/Plotter.h"
#include "engine/RenderHost.h"
#include "engine/SceneStore.h"
#include "panel/Scene.h"

namespace veltrane::reference {

// Run on the plotter's own Draw3D and CalculForm, with its occlusion, into
// Store; Stats is brought up to date as the rendering goes.
void PlainScenePlocha(TPlotter& Plotter, const TSceneState& Scene, IRenderHost& Host,
                      TRenderStats& Stats, TSceneStore& Store);
void PlainSceneSroubuj(TPlotter& Plotter, const TSceneState& Scene, IRenderHost& Host,
                       TRenderStats& Stats, TSceneStore& Store);

}  // namespace veltrane::reference
