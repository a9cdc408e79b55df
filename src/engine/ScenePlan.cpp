#include "engine/ScenePlan.h"

#include <string>

#include "common/FloatError.h"
#include "engine/GridPlan.h"

namespace veltrane {

namespace {

int FirstShown(const TSceneState& Scene) {
  for (int k = 0; k < Scene.SurfaceCount(); ++k)
    if (Scene.Look(k).Shown) return k;
  return 0;
}

// A walk that does not end within this many cells has a step too small to
// move its parameter: an ordinary walk makes one more band and one more
// column than its grid, and the progressive rendering each band but the
// first twice.
int64_t RoomOf(const TSurfaceGrid& Grid) {
  return 2 * NominalFacets(Grid) + Grid.Columns + 1;
}

TSurfacePlan PlanSurface(const TSceneState& Scene, int Surface, TDraw3D& Draw3D, bool Progressive) {
  TSurfacePlan plan;
  plan.Surface = Surface;
  const TPanelState panel = Scene.SurfacePanel(Surface);
  const TSurfaceGrid& grid = Scene.Look(Surface).Grid;
  try {
    ReadPanel(panel, Draw3D, plan.Values);
    SetGridSteps(Draw3D, grid.Rows, grid.Columns);
    plan.Limits = GridLimitsOf(Draw3D);
    plan.Cells = CountGridCells(Draw3D, panel, Progressive, grid.Columns, RoomOf(grid));
  } catch (EFloatError& fault) {
    fault.SetSurface(Surface);
    throw;
  }
  return plan;
}

}  // namespace

TScenePlan PlanScene(const TSceneState& Scene, TDraw3D& Draw3D, bool Progressive) {
  TScenePlan plan;
  ReadPanel(Scene.SurfacePanel(FirstShown(Scene)), Draw3D, plan.Shared);
  for (int k = 0; k < Scene.SurfaceCount(); ++k) {
    if (!Scene.Look(k).Shown) continue;
    plan.Surfaces.push_back(PlanSurface(Scene, k, Draw3D, Progressive));
    plan.Cells += plan.Surfaces.back().Cells;
  }
  if (plan.Cells > kMaxSceneFacets) {
    throw EFloatError(TFault::Refused,
                      "The scene would take " + CountText(plan.Cells) + " facets, more than the " +
                          CountText(kMaxSceneFacets) +
                          " a scene holds: make the surfaces' grids coarser or hide a surface.");
  }
  return plan;
}

void SetSurfaceGrid(TDraw3D& Draw3D, const TSurfacePlan& Plan) {
  Draw3D.RMin = Plan.Limits.RMin;
  Draw3D.RMax = Plan.Limits.RMax;
  Draw3D.RStep = Plan.Limits.RStep;
  Draw3D.SMin = Plan.Limits.SMin;
  Draw3D.SMax = Plan.Limits.SMax;
  Draw3D.SStep = Plan.Limits.SStep;
}

}  // namespace veltrane
