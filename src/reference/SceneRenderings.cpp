/*
 * Draws all planned surfaces of a scene as one picture, so that their facets hide one another by
 * depth whichever surface they belong to. StartScene plans the scene and sets up the view; then
 * each surface in turn gets a TSceneCells, which the grid walk calls for every cell and which
 * appends to the shared store. SortAndDraw orders the store and draws it, once at the end in
 * PlainScenePlocha and at every band in PlainSceneSroubuj.
 */
#include "reference/SceneRenderings.h"

#include <span>
#include <vector>

#include "engine/AxisFacets.h"
#include "engine/Constants.h"
#include "engine/FillFacet.h"
#include "engine/GridWalk.h"
#include "engine/ScenePlan.h"
#include "reference/ExactDrawing.h"
#include "reference/SortFacets.h"

namespace veltrane::reference {

namespace {

TScenePlan StartScene(TPlotter& Plotter, const TSceneState& Scene, IRenderHost& Host,
                      TRenderStats& Stats, bool Progressive) {
  Stats = {};
  TScenePlan plan = PlanScene(Scene, Plotter.Draw3D, Progressive);
  Plotter.CalculForm.VarT = plan.Shared.VarT;
  TDraw3D& d = Plotter.Draw3D;
  Host.ShowView();
  d.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  d.SetWorldWindow(d.XMin, d.XMax, d.YMin, d.YMax);
  d.SetEye(d.Eye, plan.Shared.ViewAlpha, plan.Shared.ViewBeta, d.Distance);
  d.SetLight(d.LightDir, d.LightAlpha, d.LightBeta);
  return plan;
}

// Fills one cell of the surface into the store.
class TSceneCells {
 public:
  // Construction also switches the plotter's Draw3D and VarR to this surface's grid, so build it
  // just before its walk and never two ahead. The filler starts at Store.Count, behind the cells
  // of the surfaces before.
  TSceneCells(TPlotter& Plotter, const TSurfacePlan& Plan, TSceneStore& Store, TRenderStats& Stats)
      : plan_(Plan),
        store_(Store),
        stats_(Stats),
        filler_(Plotter.CalculForm, Plotter.Draw3D, Plan.Values, std::span<TFacet>(Store.Facets),
                Store.Count) {
    SetSurfaceGrid(Plotter.Draw3D, Plan);
    Plotter.CalculForm.VarR = Plan.Limits.RMin;
  }
  bool operator()() {
    // Written at the index the filler is about to fill. Count moves on only after FillFacet
    // returns, so a cell that faults is not counted.
    store_.Surface[static_cast<size_t>(store_.Count)] = static_cast<uint8_t>(plan_.Surface);
    filler_.FillFacet();
    store_.Count = filler_.FacetCount();
    ++stats_.Facets;
    return true;
  }

 private:
  const TSurfacePlan& plan_;
  TSceneStore& store_;
  TRenderStats& stats_;
  TFacetFiller filler_;
};

struct TSceneRecord {
  TFacet Facet;
  uint8_t Surface;
};

void SortAndDraw(TPlotter& Plotter, TSceneStore& Store, TExactCanvas& Canvas) {
  std::vector<TSceneRecord> records;
  records.reserve(static_cast<size_t>(Store.Count));
  for (int32_t k = 0; k < Store.Count; ++k)
    records.push_back(
        {Store.Facets[static_cast<size_t>(k)], Store.Surface[static_cast<size_t>(k)]});
  SortByDepth(records, 0, Store.Count - 1, [](const TSceneRecord& R) { return R.Facet.Depth; });
  for (int32_t k = 0; k < Store.Count; ++k) {
    // Facet and surface go back together before the drawing, because ColoursOf is asked by the
    // position in the sorted store.
    Store.Facets[static_cast<size_t>(k)] = records[static_cast<size_t>(k)].Facet;
    Store.Surface[static_cast<size_t>(k)] = records[static_cast<size_t>(k)].Surface;
  }
  Canvas.StartPass();
  for (int32_t k = Store.Count - 1; k >= 0; --k)
    Canvas.DrawFacet(Plotter.Draw3D, Store.Facets[static_cast<size_t>(k)], Store.ColoursOf(k));
}

}  // namespace

void PlainScenePlocha(TPlotter& Plotter, const TSceneState& Scene, IRenderHost& Host,
                      TRenderStats& Stats, TSceneStore& Store) {
  const TScenePlan plan = StartScene(Plotter, Scene, Host, Stats, false);
  Store.Start(Scene, kAxisFacetCount + plan.Cells);
  // A scene may have no surface planned, and front() on an empty vector is undefined; VarR then
  // stays as it was.
  if (!plan.Surfaces.empty()) Plotter.CalculForm.VarR = plan.Surfaces.front().Limits.RMin;
  Store.FillAxisStrip(Plotter.Draw3D.Eye);
  Stats.Facets = kAxisFacetCount;
  for (const TSurfacePlan& surface : plan.Surfaces) {
    TSceneCells cells(Plotter, surface, Store, Stats);
    WalkWholeGrid(Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, surface.Limits, cells,
                  [&] { ++Stats.Bands; });
  }
  // One canvas serves both kinds of occlusion: without the depth test, the order of drawing alone
  // decides what is seen.
  TExactCanvas canvas(Plotter.Draw3D, Plotter.Occlusion == TOcclusion::Exact);
  SortAndDraw(Plotter, Store, canvas);
  Host.Repaint();
  ++Stats.Repaints;
}

void PlainSceneSroubuj(TPlotter& Plotter, const TSceneState& Scene, IRenderHost& Host,
                       TRenderStats& Stats, TSceneStore& Store) {
  const TScenePlan plan = StartScene(Plotter, Scene, Host, Stats, true);
  Store.Start(Scene, plan.Cells);
  TExactCanvas canvas(Plotter.Draw3D, Plotter.Occlusion == TOcclusion::Exact);
  // Kept across the surfaces, since every walk has a first strip of its own: three surfaces still
  // give one pause, after the first repaint of the scene.
  bool paused = false;
  for (const TSurfacePlan& surface : plan.Surfaces) {
    TSceneCells cells(Plotter, surface, Store, Stats);
    WalkProgressive(
        Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, surface.Limits, cells,
        [&] {
          // Draws the earlier surfaces' cells again too, so a band of the second surface is sorted
          // in among those of the first.
          SortAndDraw(Plotter, Store, canvas);
          ++Stats.Bands;
        },
        [&](bool) {
          Host.Repaint();
          ++Stats.Repaints;
          if (!paused) Host.Sleep(kFirstStripPauseMs);
          paused = true;
        });
  }
}

}  // namespace veltrane::reference
