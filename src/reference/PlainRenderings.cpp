/*
 * Draws one surface from a panel's settings, filling a facet per grid cell into the plotter's
 * Facets and drawing them from the greatest Depth down. StartRendering has to come first, since
 * the grid checks, the filler and the drawing work from the values and the Draw3D it prepares.
 * PlainPlocha puts the axis facets ahead of the cells and sorts, draws and repaints once;
 * PlainSroubuj leaves them out and draws the whole store again at every band.
 */
#include "reference/PlainRenderings.h"

#include <optional>

#include "engine/AxisFacets.h"
#include "engine/Constants.h"
#include "engine/FillFacet.h"
#include "engine/GridPlan.h"
#include "engine/GridWalk.h"
#include "engine/ReadPanel.h"
#include "reference/DrawFacet.h"
#include "reference/ExactDrawing.h"
#include "reference/SortFacets.h"

namespace veltrane::reference {

namespace {

// Only the two view angles come from Values; the window, eye, distance and light are handed back
// from the Draw3D's own fields, so ReadPanel must have run before this.
void PrepareView(TPlotter& Plotter, const TRenderValues& Values, IRenderHost& Host) {
  TDraw3D& d = Plotter.Draw3D;
  Host.ShowView();
  d.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  d.SetWorldWindow(d.XMin, d.XMax, d.YMin, d.YMax);
  d.SetEye(d.Eye, Values.ViewAlpha, Values.ViewBeta, d.Distance);
  d.SetLight(d.LightDir, d.LightAlpha, d.LightBeta);
}

// What both renderings do first: the counts and messages forgotten, the
// panel read, t set, the view prepared and the grid's steps set.
TRenderValues StartRendering(TPlotter& Plotter, const TPanelState& Panel, IRenderHost& Host,
                             TRenderStats& Stats, TFormulaFeedback* Feedback) {
  // Cleared before the panel is read, so that an error in ReadPanel leaves zero counts and no
  // messages from an earlier rendering.
  Stats = {};
  if (Feedback != nullptr) *Feedback = {};
  TRenderValues values;
  ReadPanel(Panel, Plotter.Draw3D, values);
  Plotter.CalculForm.VarT = values.VarT;
  PrepareView(Plotter, values, Host);
  SetGridSteps(Plotter.Draw3D);
  return values;
}

// Exact is the canvas of a rendering with exact occlusion, null for the
// painter's.
void SortAndDraw(TPlotter& Plotter, int32_t Last, TExactCanvas* Exact) {
  // Ascending order read from Last down: depths 3, 1, 2 are stored as 1, 2, 3 and drawn as 3, 2,
  // 1. With Last at -1 nothing is sorted or drawn.
  SortFacets(*Plotter.Facets, 0, Last);
  if (Exact != nullptr) Exact->StartPass();
  for (int32_t k = Last; k >= 0; --k) {
    if (Exact != nullptr) {
      Exact->DrawFacet(Plotter.Draw3D, (*Plotter.Facets)[k]);
    } else {
      DrawFacet(Plotter.Draw3D, (*Plotter.Facets)[k]);
    }
  }
}

std::optional<TExactCanvas> CanvasFor(const TPlotter& Plotter) {
  if (Plotter.Occlusion != TOcclusion::Exact) return std::nullopt;
  return TExactCanvas(Plotter.Draw3D);
}

}  // namespace

void PlainPlocha(TPlotter& Plotter, const TPanelState& Panel, IRenderHost& Host,
                 TRenderStats& Stats, TFormulaFeedback* Feedback) {
  const TRenderValues values = StartRendering(Plotter, Panel, Host, Stats, Feedback);
  CheckWholeGrid(Plotter.Draw3D, Panel);

  Plotter.CalculForm.VarR = Plotter.Draw3D.RMin;
  FillAxisFacets(*Plotter.Facets, Plotter.Draw3D.Eye);
  Stats.Facets = kAxisFacetCount;
  TMessageCollector messages;
  // The filler starts at kAxisFacetCount, so that the cells go in behind the axis facets and not
  // over them.
  TFacetFiller filler(Plotter.CalculForm, Plotter.Draw3D, values, *Plotter.Facets, kAxisFacetCount,
                      nullptr, &messages);
  WalkWholeGrid(
      Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, GridLimitsOf(Plotter.Draw3D),
      [&] {
        filler.FillFacet();
        ++Stats.Facets;
        return true;
      },
      [&] { ++Stats.Bands; });
  if (Feedback != nullptr) *Feedback = messages.Feedback();
  std::optional<TExactCanvas> exact = CanvasFor(Plotter);
  SortAndDraw(Plotter, filler.FacetCount() - 1, exact ? &*exact : nullptr);
  Host.Repaint();
  ++Stats.Repaints;
}

void PlainSroubuj(TPlotter& Plotter, const TPanelState& Panel, IRenderHost& Host,
                  TRenderStats& Stats, TFormulaFeedback* Feedback) {
  const TRenderValues values = StartRendering(Plotter, Panel, Host, Stats, Feedback);
  CheckProgressiveGrid(Plotter.Draw3D, Panel);

  std::optional<TExactCanvas> exact = CanvasFor(Plotter);
  TMessageCollector messages;
  TFacetFiller filler(Plotter.CalculForm, Plotter.Draw3D, values, *Plotter.Facets, 0, nullptr,
                      &messages);
  WalkProgressive(
      Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, GridLimitsOf(Plotter.Draw3D),
      [&] {
        filler.FillFacet();
        ++Stats.Facets;
        return true;
      },
      [&] {
        // Sorts all that is filled so far, in place: the next band's sort starts from the order
        // left here, which bears on equal depths.
        SortAndDraw(Plotter, filler.FacetCount() - 1, exact ? &*exact : nullptr);
        ++Stats.Bands;
      },
      [&](bool FirstStrip) {
        Host.Repaint();
        ++Stats.Repaints;
        if (FirstStrip) Host.Sleep(kFirstStripPauseMs);
      });
  if (Feedback != nullptr) *Feedback = messages.Feedback();
}

}  // namespace veltrane::reference
