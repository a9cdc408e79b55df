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

void PrepareView(TPlotter& Plotter, const TRenderValues& Values, IRenderHost& Host) {
  TDraw3D& D = Plotter.Draw3D;
  Host.ShowView();
  D.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  D.SetWorldWindow(D.XMin, D.XMax, D.YMin, D.YMax);
  D.SetEye(D.Eye, Values.ViewAlpha, Values.ViewBeta, D.Distance);
  D.SetLight(D.LightDir, D.LightAlpha, D.LightBeta);
}

// Exact is the canvas of a rendering with exact occlusion, null for the
// painter's.
void SortAndDraw(TPlotter& Plotter, int32_t Last, TExactCanvas* Exact) {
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
                 TRenderStats& Stats) {
  Stats = {};
  TRenderValues Values;
  ReadPanel(Panel, Plotter.Draw3D, Values);
  PrepareView(Plotter, Values, Host);
  SetGridSteps(Plotter.Draw3D);
  CheckWholeGrid(Plotter.Draw3D, Panel);

  Plotter.CalculForm.VarR = Plotter.Draw3D.RMin;
  FillAxisFacets(*Plotter.Facets, Plotter.Draw3D.Eye);
  Stats.Facets = kAxisFacetCount;
  TFacetFiller Filler(Plotter.CalculForm, Plotter.Draw3D, Values, *Plotter.Facets, kAxisFacetCount);
  WalkWholeGrid(
      Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, GridLimitsOf(Plotter.Draw3D),
      [&] {
        Filler.FillFacet();
        ++Stats.Facets;
        return true;
      },
      [&] { ++Stats.Bands; });
  std::optional<TExactCanvas> exact = CanvasFor(Plotter);
  SortAndDraw(Plotter, Filler.FacetCount() - 1, exact ? &*exact : nullptr);
  Host.Repaint();
  ++Stats.Repaints;
}

void PlainSroubuj(TPlotter& Plotter, const TPanelState& Panel, IRenderHost& Host,
                  TRenderStats& Stats) {
  Stats = {};
  TRenderValues Values;
  ReadPanel(Panel, Plotter.Draw3D, Values);
  PrepareView(Plotter, Values, Host);
  SetGridSteps(Plotter.Draw3D);
  CheckProgressiveGrid(Plotter.Draw3D, Panel);

  std::optional<TExactCanvas> exact = CanvasFor(Plotter);
  TFacetFiller Filler(Plotter.CalculForm, Plotter.Draw3D, Values, *Plotter.Facets, 0);
  WalkProgressive(
      Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, GridLimitsOf(Plotter.Draw3D),
      [&] {
        Filler.FillFacet();
        ++Stats.Facets;
        return true;
      },
      [&] {
        SortAndDraw(Plotter, Filler.FacetCount() - 1, exact ? &*exact : nullptr);
        ++Stats.Bands;
      },
      [&](bool FirstStrip) {
        Host.Repaint();
        ++Stats.Repaints;
        if (FirstStrip) Host.Sleep(kFirstStripPauseMs);
      });
}

}  // namespace veltrane::reference
