#include "reference/PlainRenderings.h"

#include "engine/AxisFacets.h"
#include "engine/Constants.h"
#include "engine/FillFacet.h"
#include "engine/GridPlan.h"
#include "engine/GridWalk.h"
#include "engine/ReadPanel.h"
#include "reference/DrawFacet.h"
#include "reference/SortFacets.h"

namespace veltrane::reference {

namespace {

void PrepareView(TPlotter& Plotter, const TRenderValues& Values, IRenderHost& Host) {
  TDraw3D& d = Plotter.Draw3D;
  Host.ShowView();
  d.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  d.SetWorldWindow(d.XMin, d.XMax, d.YMin, d.YMax);
  d.SetEye(d.Eye, Values.ViewAlpha, Values.ViewBeta, d.Distance);
  d.SetLight(d.LightDir, d.LightAlpha, d.LightBeta);
}

void SortAndDraw(TPlotter& Plotter, int32_t Last) {
  SortFacets(*Plotter.Facets, 0, Last);
  for (int32_t k = Last; k >= 0; --k)
    DrawFacet(Plotter.Draw3D, (*Plotter.Facets)[k]);
}

}  // namespace

void PlainPlocha(TPlotter& Plotter, const TPanelState& Panel, IRenderHost& Host,
                 TRenderStats& Stats, TFormulaFeedback* Feedback) {
  Stats = {};
  if (Feedback != nullptr) *Feedback = {};
  TRenderValues values;
  ReadPanel(Panel, Plotter.Draw3D, values);
  Plotter.CalculForm.VarT = values.VarT;
  PrepareView(Plotter, values, Host);
  SetGridSteps(Plotter.Draw3D);
  CheckWholeGrid(Plotter.Draw3D, Panel);

  Plotter.CalculForm.VarR = Plotter.Draw3D.RMin;
  FillAxisFacets(*Plotter.Facets, Plotter.Draw3D.Eye);
  Stats.Facets = kAxisFacetCount;
  TMessageCollector messages;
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
  SortAndDraw(Plotter, filler.FacetCount() - 1);
  Host.Repaint();
  ++Stats.Repaints;
}

void PlainSroubuj(TPlotter& Plotter, const TPanelState& Panel, IRenderHost& Host,
                  TRenderStats& Stats, TFormulaFeedback* Feedback) {
  Stats = {};
  if (Feedback != nullptr) *Feedback = {};
  TRenderValues values;
  ReadPanel(Panel, Plotter.Draw3D, values);
  Plotter.CalculForm.VarT = values.VarT;
  PrepareView(Plotter, values, Host);
  SetGridSteps(Plotter.Draw3D);
  CheckProgressiveGrid(Plotter.Draw3D, Panel);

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
        SortAndDraw(Plotter, filler.FacetCount() - 1);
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
