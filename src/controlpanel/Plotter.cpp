#include "controlpanel/Plotter.h"

#include "controlpanel/AxisFacets.h"
#include "controlpanel/DrawFacet.h"
#include "controlpanel/FillFacet.h"
#include "controlpanel/GridPlan.h"
#include "controlpanel/GridWalk.h"

namespace veltrane {

namespace {

constexpr int32_t kViewSize = 600;
constexpr int kFirstStripPauseMs = 3000;

}  // namespace

TPlotter::TPlotter() : Facets(std::make_unique<TFacetStore>()) {
  Draw3D.SetImageSize(kViewSize, kViewSize);
}

void TPlotter::PrepareView(const TRenderValues& Values, IRenderHost& Host) {
  Host.ShowView();
  Draw3D.ClearImage(255, 255, 230);
  Draw3D.SetWorldWindow(Draw3D.XMin, Draw3D.XMax, Draw3D.YMin, Draw3D.YMax);
  Draw3D.SetEye(Draw3D.Eye, Values.ViewAlpha, Values.ViewBeta, Draw3D.Distance);
  Draw3D.SetLight(Draw3D.LightDir, Draw3D.LightAlpha, Draw3D.LightBeta);
}

void TPlotter::DrawStore(int32_t Last) {
  for (int32_t k = Last; k >= 0; --k)
    DrawFacet(Draw3D, (*Facets)[k]);
}

// Errors propagate from every step; what was done before stays done (fields,
// facets, pixels), and the image is not repainted.
void TPlotter::Plocha(const TPanelState& Panel, IRenderHost& Host) {
  stats_ = {};
  TRenderValues Values;
  ReadPanel(Panel, Draw3D, Values);
  PrepareView(Values, Host);
  SetGridSteps(Draw3D);
  CheckWholeGrid(Draw3D, Panel);

  CalculForm.VarR = Draw3D.RMin;
  FillAxisFacets(*Facets, Draw3D.Eye);
  stats_.Facets = kAxisFacetCount;
  TFacetFiller Filler(CalculForm, Draw3D, Values, *Facets, kAxisFacetCount);
  WalkWholeGrid(
      CalculForm.VarR, CalculForm.VarS, GridLimitsOf(Draw3D),
      [&] {
        Filler.FillFacet();
        ++stats_.Facets;
        return true;
      },
      [&] { ++stats_.Bands; });

  const int32_t Last = Filler.FacetCount() - 1;
  SortFacets(*Facets, 0, Last);
  DrawStore(Last);
  Host.Repaint();
  ++stats_.Repaints;
}

// After every band the whole store so far is sorted and drawn again over the
// picture; after every strip the picture goes on screen, and after the first
// strip, which holds a single band, the rendering pauses.
void TPlotter::Sroubuj(const TPanelState& Panel, IRenderHost& Host) {
  stats_ = {};
  TRenderValues Values;
  ReadPanel(Panel, Draw3D, Values);
  PrepareView(Values, Host);
  SetGridSteps(Draw3D);
  CheckProgressiveGrid(Draw3D, Panel);

  TFacetFiller Filler(CalculForm, Draw3D, Values, *Facets, 0);
  WalkProgressive(
      CalculForm.VarR, CalculForm.VarS, GridLimitsOf(Draw3D),
      [&] {
        Filler.FillFacet();
        ++stats_.Facets;
        return true;
      },
      [&] {
        const int32_t Last = Filler.FacetCount() - 1;
        SortFacets(*Facets, 0, Last);
        DrawStore(Last);
        ++stats_.Bands;
      },
      [&](bool FirstStrip) {
        Host.Repaint();
        ++stats_.Repaints;
        if (FirstStrip) Host.Sleep(kFirstStripPauseMs);
      });
}

}  // namespace veltrane
