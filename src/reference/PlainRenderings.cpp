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
  TDraw3D& D = Plotter.Draw3D;
  Host.ShowView();
  D.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  D.SetWorldWindow(D.XMin, D.XMax, D.YMin, D.YMax);
  D.SetEye(D.Eye, Values.ViewAlpha, Values.ViewBeta, D.Distance);
  D.SetLight(D.LightDir, D.LightAlpha, D.LightBeta);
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
  TRenderValues Values;
  ReadPanel(Panel, Plotter.Draw3D, Values);
  Plotter.CalculForm.VarT = Values.VarT;
  PrepareView(Plotter, Values, Host);
  SetGridSteps(Plotter.Draw3D);
  CheckWholeGrid(Plotter.Draw3D, Panel);

  Plotter.CalculForm.VarR = Plotter.Draw3D.RMin;
  FillAxisFacets(*Plotter.Facets, Plotter.Draw3D.Eye);
  Stats.Facets = kAxisFacetCount;
  TMessageCollector messages;
  TFacetFiller Filler(Plotter.CalculForm, Plotter.Draw3D, Values, *Plotter.Facets, kAxisFacetCount,
                      nullptr, &messages);
  WalkWholeGrid(
      Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, GridLimitsOf(Plotter.Draw3D),
      [&] {
        Filler.FillFacet();
        ++Stats.Facets;
        return true;
      },
      [&] { ++Stats.Bands; });
  if (Feedback != nullptr) *Feedback = messages.Feedback();
  SortAndDraw(Plotter, Filler.FacetCount() - 1);
  Host.Repaint();
  ++Stats.Repaints;
}

void PlainSroubuj(TPlotter& Plotter, const TPanelState& Panel, IRenderHost& Host,
                  TRenderStats& Stats, TFormulaFeedback* Feedback) {
  Stats = {};
  if (Feedback != nullptr) *Feedback = {};
  TRenderValues Values;
  ReadPanel(Panel, Plotter.Draw3D, Values);
  Plotter.CalculForm.VarT = Values.VarT;
  PrepareView(Plotter, Values, Host);
  SetGridSteps(Plotter.Draw3D);
  CheckProgressiveGrid(Plotter.Draw3D, Panel);

  TMessageCollector messages;
  TFacetFiller Filler(Plotter.CalculForm, Plotter.Draw3D, Values, *Plotter.Facets, 0, nullptr,
                      &messages);
  WalkProgressive(
      Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, GridLimitsOf(Plotter.Draw3D),
      [&] {
        Filler.FillFacet();
        ++Stats.Facets;
        return true;
      },
      [&] {
        SortAndDraw(Plotter, Filler.FacetCount() - 1);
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
