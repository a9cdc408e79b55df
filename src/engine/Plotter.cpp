#include "engine/Plotter.h"

#include "engine/AxisFacets.h"
#include "engine/Constants.h"
#include "engine/FillFacet.h"
#include "engine/GridPlan.h"
#include "engine/GridWalk.h"
#include "engine/ProgressiveDrawing.h"
#include "engine/Shading.h"

namespace veltrane {

namespace {

void ClearPicture(TDraw3D& Draw3D) {
  Draw3D.ClearImage(kBackground.R, kBackground.G, kBackground.B);
}

// The whole-surface rendering clears the picture as late as it can: the band
// painter clears each band just before it paints it, while the band is in
// the cache of the core that paints it. Every other way on, and every way
// out, an error included, clears it first, so that the picture always ends
// as the plain rendering leaves it; nothing reads it in between.
class TLateClear {
 public:
  explicit TLateClear(TDraw3D& Draw3D) : draw3d_(Draw3D) {}
  ~TLateClear() { Now(); }
  TLateClear(const TLateClear&) = delete;
  TLateClear& operator=(const TLateClear&) = delete;

  void Now() {
    if (!cleared_) ClearPicture(draw3d_);
    cleared_ = true;
  }
  // The band painter cleared it.
  void Done() { cleared_ = true; }

 private:
  TDraw3D& draw3d_;
  bool cleared_ = false;
};

// The store takes the order of the last sort when the rendering ends,
// however it ends: on return, and on an error at any step, as the plain
// rendering leaves it sorted in place.
class TStoreOrderOnExit {
 public:
  TStoreOrderOnExit(TFacetOrder& Order, TFacetStore& Facets) : order_(Order), facets_(Facets) {}
  ~TStoreOrderOnExit() { Now(); }
  TStoreOrderOnExit(const TStoreOrderOnExit&) = delete;
  TStoreOrderOnExit& operator=(const TStoreOrderOnExit&) = delete;

  // Once nothing is to be filed or sorted any more.
  void Now() {
    if (!applied_) order_.ApplyTo(facets_);
    applied_ = true;
  }

 private:
  TFacetOrder& order_;
  TFacetStore& facets_;
  bool applied_ = false;
};

}  // namespace

TPlotter::TPlotter() : Facets(MakeFacetStore()) {
  Draw3D.SetImageSize(kViewSize, kViewSize);
}

void TPlotter::PrepareView(const TRenderValues& Values, IRenderHost& Host) {
  Host.ShowView();
  Draw3D.SetWorldWindow(Draw3D.XMin, Draw3D.XMax, Draw3D.YMin, Draw3D.YMax);
  Draw3D.SetEye(Draw3D.Eye, Values.ViewAlpha, Values.ViewBeta, Draw3D.Distance);
  Draw3D.SetLight(Draw3D.LightDir, Draw3D.LightAlpha, Draw3D.LightBeta);
}

void TPlotter::StartWork(bool KeepRuns) {
  CalculForm.StartRendering(kRenderingPowerSteps);
  corners_.Clear();
  order_.Clear();
  painter_.Start(Draw3D, KeepRuns);
}

bool TPlotter::FillNextFacet(TFacetFiller& Filler) {
  const int32_t Index = Filler.FacetCount();
  Filler.FillFacet();
  order_.Append((*Facets)[Index].Depth, Index);
  ++stats_.Facets;
  return true;
}

void TPlotter::FillWholeGridPlainly(const TRenderValues& Values) {
  CalculForm.StartRendering(kRenderingPowerSteps);
  grid_fill_.KeepEvaluatedCorners(corners_);
  CalculForm.VarR = Draw3D.RMin;
  TFacetFiller Filler(CalculForm, Draw3D, Values, *Facets, kAxisFacetCount, &corners_);
  WalkWholeGrid(
      CalculForm.VarR, CalculForm.VarS, GridLimitsOf(Draw3D), [&] { return FillNextFacet(Filler); },
      [&] { ++stats_.Bands; });
}

// Errors propagate from every step; what was done before stays done (fields,
// facets, pixels), and the image is not repainted.
void TPlotter::Plocha(const TPanelState& Panel, IRenderHost& Host) {
  stats_ = {};
  TRenderValues Values;
  ReadPanel(Panel, Draw3D, Values);
  TLateClear Clear(Draw3D);
  PrepareView(Values, Host);
  SetGridSteps(Draw3D);
  StartWork(/*KeepRuns=*/true);
  // Naming the corners walks the grid as the plan does: only a grid that the
  // plan refuses does not fit.
  if (!grid_fill_.NameAndEvaluate(CalculForm, second_form_, Draw3D, Values, corners_,
                                  kFacetCapacity - kAxisFacetCount, worker_))
    CheckWholeGrid(Draw3D, Panel);

  TStoreOrderOnExit SortedOnExit(order_, *Facets);
  CalculForm.VarR = Draw3D.RMin;
  FillAxisFacets(*Facets, Draw3D.Eye);
  for (int32_t i = 0; i < kAxisFacetCount; ++i)
    order_.Append((*Facets)[i].Depth, i);
  stats_.Facets = kAxisFacetCount;
  // The worker shades the facets as they are filed, and the band painter
  // paints them unless a facet faults or the facets cover the picture many
  // times over; then the painter draws them, up to the fault or from the
  // nearest.
  TWholeGridFill::TResult Filled;
  const int32_t Count = kAxisFacetCount + grid_fill_.Cells();
  const bool Banded = band_painter_.Prepare(
      Draw3D, *Facets, Count, corners_, worker_, [&](const TBandPainter::TFiled& Filed) {
        corners_.MakeRoomForFacets(Count);  // the worker reads it from now on
        Filed(kAxisFacetCount);
        Filled =
            grid_fill_.Fill(CalculForm, Draw3D, *Facets, kAxisFacetCount, corners_, order_, Filed);
        if (!Filled.Done) return false;
        order_.SortFilled(0, Count - 1);
        return true;
      });
  if (!Filled.Done) {
    // An evaluation or a depth faults: the plain fill, from the start, stops
    // where it stops.
    FillWholeGridPlainly(Values);
    order_.SortFilled(0, order_.Count() - 1);
    Clear.Now();
    painter_.DrawPass(Draw3D, *Facets, order_, order_.Count(), corners_);
  } else {
    stats_.Facets += Filled.Facets;
    stats_.Bands += Filled.Bands;
    if (Banded) {
      band_painter_.Paint(Draw3D, order_, Count, worker_, kBackground,
                          [&SortedOnExit] { SortedOnExit.Now(); });
      Clear.Done();
    } else {
      Clear.Now();
      painter_.KeepAll(Draw3D, *Facets, Count, corners_, worker_);
      painter_.DrawPassSplit(Draw3D, *Facets, order_, Count, corners_, worker_);
    }
  }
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
  ClearPicture(Draw3D);
  PrepareView(Values, Host);
  SetGridSteps(Draw3D);
  CheckProgressiveGrid(Draw3D, Panel);

  StartWork(/*KeepRuns=*/true);
  TStoreOrderOnExit SortedOnExit(order_, *Facets);
  TProgressiveDrawing Drawing(Draw3D, *Facets, order_, painter_, corners_, worker_);
  TFacetFiller Filler(CalculForm, Draw3D, Values, *Facets, 0, &corners_);
  try {
    WalkProgressive(
        CalculForm.VarR, CalculForm.VarS, GridLimitsOf(Draw3D),
        [&] { return FillNextFacet(Filler); },
        [&] {
          Drawing.BandDone();
          ++stats_.Bands;
        },
        [&](bool FirstStrip) {
          Drawing.Flush();
          Host.Repaint();
          ++stats_.Repaints;
          if (FirstStrip) Host.Sleep(kFirstStripPauseMs);
        });
  } catch (...) {
    Drawing.Flush();
    throw;
  }
}

}  // namespace veltrane
