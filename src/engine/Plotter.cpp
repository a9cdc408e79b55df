#include "engine/Plotter.h"

#include "engine/AxisFacets.h"
#include "engine/Constants.h"
#include "engine/FillFacet.h"
#include "engine/GridPlan.h"
#include "engine/GridWalk.h"
#include "engine/ProgressiveDrawing.h"
#include "engine/Shading.h"

namespace veltrane {

TPlotter::TPlotter() : Facets(MakeFacetStore()) {
  Draw3D.SetImageSize(kViewSize, kViewSize);
}

void TPlotter::UseWideLoops(bool Wide) {
  band_painter_.SetWideRuns(Wide);
  exact_painter_.SetWideDepthTest(Wide);
}

void TPlotter::PrepareView(const TRenderValues& Values, IRenderHost& Host) {
  Host.ShowView();
  Draw3D.SetWorldWindow(Draw3D.XMin, Draw3D.XMax, Draw3D.YMin, Draw3D.YMax);
  Draw3D.SetEye(Draw3D.Eye, Values.ViewAlpha, Values.ViewBeta, Draw3D.Distance);
  Draw3D.SetLight(Draw3D.LightDir, Draw3D.LightAlpha, Draw3D.LightBeta);
}

void TPlotter::StartWork(bool KeepRuns) {
  CalculForm.StartRendering(kRenderingPowerSteps);
  const bool exact = Occlusion == TOcclusion::Exact;
  corners_.Clear();
  corners_.KeepSights(exact);
  order_.Clear();
  painter_.Start(Draw3D, KeepRuns && !exact);
  if (exact) {
    exact_painter_.Start(Draw3D);
  } else {
    exact_painter_.Release();
  }
}

bool TPlotter::FillNextFacet(TFacetFiller& Filler) {
  const int32_t index = Filler.FacetCount();
  Filler.FillFacet();
  order_.Append((*Facets)[index].Depth, index);
  ++stats_.Facets;
  return true;
}

void TPlotter::FillWholeGridPlainly(const TRenderValues& Values) {
  CalculForm.StartRendering(kRenderingPowerSteps);
  grid_fill_.KeepEvaluatedCorners(corners_);
  CalculForm.VarR = Draw3D.RMin;
  TMessageCollector messages;
  TFacetFiller filler(CalculForm, Draw3D, Values, *Facets, kAxisFacetCount, &corners_, &messages);
  WalkWholeGrid(
      CalculForm.VarR, CalculForm.VarS, GridLimitsOf(Draw3D), [&] { return FillNextFacet(filler); },
      [&] { ++stats_.Bands; });
  feedback_ = messages.Feedback();
}

// The whole surface, in stages: the panel read, the view prepared, the
// corners named and evaluated, the store filled while the worker shades it,
// then drawn one of three ways (FillWholeSurface says which). Errors
// propagate from every step; what was done before stays done (fields,
// facets, pixels), the picture and the store end as the plain rendering
// leaves them, and the image is not repainted.
void TPlotter::Plocha(const TPanelState& Panel, IRenderHost& Host) {
  stats_ = {};
  feedback_ = {};
  TRenderValues values;
  ReadPanel(Panel, Draw3D, values);
  CalculForm.VarT = values.VarT;
  picture_cleared_ = false;
  try {
    PrepareView(values, Host);
    SetGridSteps(Draw3D);
    StartWork(/*KeepRuns=*/true);
    NameTheCorners(Panel, values);
    FillAxisStrip();
    const int32_t count = kAxisFacetCount + grid_fill_.Cells();
    const TWholeSurfaceWay way = FillWholeSurface(count);
    stats_.Drawing = way != TWholeSurfaceWay::AfterFault;
    switch (way) {
      case TWholeSurfaceWay::Banded:
        DrawBanded();
        break;
      case TWholeSurfaceWay::Kept:
        DrawKept(count);
        break;
      case TWholeSurfaceWay::Exact:
        DrawExact(count);
        break;
      case TWholeSurfaceWay::AfterFault:
        DrawAfterFault(values);
        break;
    }
  } catch (...) {
    AbandonPreparing();
    ClearPictureOnce();
    order_.ApplyTo(*Facets);
    throw;
  }
  Host.Repaint();
  ++stats_.Repaints;
}

// The whole-surface rendering clears the picture as late as it can: the
// band painter clears each band just before it paints it, while the band is
// in the cache of the core that paints it. Every other way, and every way
// out by an error, clears it here first, so that the picture always ends as
// the plain rendering leaves it; nothing reads it in between.
void TPlotter::ClearPictureOnce() {
  if (!picture_cleared_) ClearPicture();
  picture_cleared_ = true;
}

void TPlotter::ClearPicture() {
  Draw3D.ClearImage(kBackground.R, kBackground.G, kBackground.B);
}

// Naming the corners walks the grid as the plan does: only a grid that the
// plan refuses does not fit. Evaluating them ahead moves the evaluator's
// parameters; they are put back, so that whatever the rendering meets
// before its fill (a depth of the axis strip that overflows) finds them as
// the plain rendering does.
void TPlotter::NameTheCorners(const TPanelState& Panel, const TRenderValues& Values) {
  const double startR = CalculForm.VarR;
  const double startS = CalculForm.VarS;
  const bool fits = grid_fill_.NameAndEvaluate(CalculForm, second_form_, Draw3D, Values, corners_,
                                               kFacetCapacity - kAxisFacetCount, worker_);
  CalculForm.VarR = startR;
  CalculForm.VarS = startS;
  if (!fits) CheckWholeGrid(Draw3D, Panel);
}

void TPlotter::FillAxisStrip() {
  CalculForm.VarR = Draw3D.RMin;
  FillAxisFacets(*Facets, Draw3D.Eye);
  for (int32_t i = 0; i < kAxisFacetCount; ++i)
    order_.Append((*Facets)[i].Depth, i);
  stats_.Facets = kAxisFacetCount;
}

// The way the whole surface is drawn, decided here alone:
// - Exact: with exact occlusion, whenever the fill filed every facet. The
//   exact painter prepares the facets beside the fill and meets the faults
//   of shading and projection itself.
// - AfterFault: an evaluation or a depth faulted in the two-thread fill.
//   The plain fill runs from the start and stops where it stops, and the
//   painter draws what it filed, up to the facet whose drawing faults.
// - Banded: no facet faults when shaded or projected, and the boxes of the
//   triangles drawn hold at most TBandPainter::kOverdraw pictures' worth of
//   pixels. Two threads paint bands of rows, farthest facet first.
// - Kept: otherwise. Each facet's runs are kept, and the two threads paint
//   from the nearest facet, each pixel once, up to the fault if one faults.
TPlotter::TWholeSurfaceWay TPlotter::FillWholeSurface(int32_t Count) {
  const bool exact = Occlusion == TOcclusion::Exact;
  if (exact) {
    exact_painter_.StartPreparing(Draw3D, *Facets, Count, corners_, worker_);
  } else {
    band_painter_.StartPreparing(Draw3D, *Facets, Count, corners_, worker_);
  }
  const auto filed = [this, exact](int32_t N) {
    if (exact) {
      exact_painter_.Filed(N);
    } else {
      band_painter_.Filed(N);
    }
  };
  corners_.MakeRoomForFacets(Count);  // the worker reads it from now on
  filed(kAxisFacetCount);
  const TWholeGridFill::TResult filled =
      grid_fill_.Fill(CalculForm, Draw3D, *Facets, kAxisFacetCount, corners_, order_, filed);
  if (!filled.Done) {
    AbandonPreparing();
    return TWholeSurfaceWay::AfterFault;
  }
  stats_.Facets += filled.Facets;
  stats_.Bands += filled.Bands;
  feedback_ = grid_fill_.Feedback();
  order_.SortFilled(0, Count - 1);
  if (exact) {
    exact_painter_.FinishPreparing();
    return TWholeSurfaceWay::Exact;
  }
  return band_painter_.FinishPreparing() ? TWholeSurfaceWay::Banded : TWholeSurfaceWay::Kept;
}

void TPlotter::AbandonPreparing() {
  band_painter_.AbandonPreparing();
  exact_painter_.AbandonPreparing();
}

// The worker starts painting; this thread puts the store in order, then
// paints beside it.
void TPlotter::DrawBanded() {
  band_painter_.StartPainting(Draw3D, order_, kBackground);
  order_.ApplyTo(*Facets);
  band_painter_.FinishPainting();
  picture_cleared_ = true;
}

void TPlotter::DrawKept(int32_t Count) {
  ClearPictureOnce();
  painter_.KeepAll(Draw3D, *Facets, Count, corners_, worker_);
  painter_.DrawPassSplit(Draw3D, *Facets, order_, Count, corners_, worker_);
  order_.ApplyTo(*Facets);
}

void TPlotter::DrawExact(int32_t Count) {
  const TFacetColour* const background = picture_cleared_ ? nullptr : &kBackground;
  picture_cleared_ = true;
  exact_painter_.DrawPass(Draw3D, *Facets, order_, Count, corners_, worker_, background,
                          [this] { order_.ApplyTo(*Facets); });
}

void TPlotter::DrawAfterFault(const TRenderValues& Values) {
  FillWholeGridPlainly(Values);
  stats_.Drawing = true;
  order_.SortFilled(0, order_.Count() - 1);
  if (Occlusion == TOcclusion::Exact) {
    DrawExact(order_.Count());
    return;
  }
  ClearPictureOnce();
  painter_.DrawPass(Draw3D, *Facets, order_, order_.Count(), corners_);
  order_.ApplyTo(*Facets);
}

// After every band the whole store so far is sorted and drawn again over the
// picture; after every strip the picture goes on screen, and after the first
// strip, which holds a single band, the rendering pauses. An error draws the
// pass held back and puts the store in order before it propagates.
void TPlotter::Sroubuj(const TPanelState& Panel, IRenderHost& Host) {
  stats_ = {};
  feedback_ = {};
  TRenderValues values;
  ReadPanel(Panel, Draw3D, values);
  CalculForm.VarT = values.VarT;
  ClearPicture();
  PrepareView(values, Host);
  SetGridSteps(Draw3D);
  CheckProgressiveGrid(Draw3D, Panel);

  StartWork(/*KeepRuns=*/true);
  TProgressiveDrawing drawing(Draw3D, *Facets, order_, painter_, corners_, worker_,
                              Occlusion == TOcclusion::Exact ? &exact_painter_ : nullptr);
  TMessageCollector messages;
  TFacetFiller filler(CalculForm, Draw3D, values, *Facets, 0, &corners_, &messages);
  try {
    WalkProgressive(
        CalculForm.VarR, CalculForm.VarS, GridLimitsOf(Draw3D),
        [&] { return FillNextFacet(filler); },
        [&] {
          drawing.BandDone();
          ++stats_.Bands;
        },
        [&](bool FirstStrip) {
          drawing.Flush();
          Host.Repaint();
          ++stats_.Repaints;
          if (FirstStrip) Host.Sleep(kFirstStripPauseMs);
        });
  } catch (...) {
    drawing.Flush();
    order_.ApplyTo(*Facets);
    throw;
  }
  feedback_ = messages.Feedback();
  order_.ApplyTo(*Facets);
  stats_.Drawing = true;
}

}  // namespace veltrane
