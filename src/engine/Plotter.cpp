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

void TPlotter::PrepareView(const TRenderValues& Values, IRenderHost& Host) {
  Host.ShowView();
  Draw3D.SetWorldWindow(Draw3D.XMin, Draw3D.XMax, Draw3D.YMin, Draw3D.YMax);
  Draw3D.SetEye(Draw3D.Eye, Values.ViewAlpha, Values.ViewBeta, Draw3D.Distance);
  Draw3D.SetLight(Draw3D.LightDir, Draw3D.LightAlpha, Draw3D.LightBeta);
}

IPainter& TPlotter::PainterFor(TOcclusion Mode) {
  switch (Mode) {
    case TOcclusion::Painter:
      return ordered_painter_;
    case TOcclusion::Exact:
      return exact_painter_;
  }
  return ordered_painter_;
}

void TPlotter::StartWork() {
  CalculForm.StartRendering(kRenderingPowerSteps);
  corners_.Clear();
  order_.Clear();
  IPainter& chosen = PainterFor(Occlusion);
  if (painter_ != nullptr && painter_ != &chosen) painter_->Release();
  painter_ = &chosen;
  painter_->Start({.Draw3D = &Draw3D,
                   .Facets = Facets.get(),
                   .Order = &order_,
                   .Corners = &corners_,
                   .Worker = &worker_,
                   .WideLoops = wide_loops_});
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
// corners named and evaluated, the store filled while the worker prepares
// its facets for the painter, then drawn in one pass, or, when the
// two-thread fill gives up, filled plainly and drawn. Errors
// propagate from every step; what was done before stays done (fields,
// facets, pixels), the picture and the store end as the plain rendering
// leaves them, and the image is not repainted.
void TPlotter::Plocha(const TPanelState& Panel, IRenderHost& Host) {
  scene_drawn_ = false;
  stats_ = {};
  feedback_ = {};
  TRenderValues values;
  ReadPanel(Panel, Draw3D, values);
  CalculForm.VarT = values.VarT;
  picture_cleared_ = false;
  try {
    PrepareView(values, Host);
    SetGridSteps(Draw3D);
    StartWork();
    NameTheCorners(Panel, values);
    FillAxisStrip();
    const int32_t count = kAxisFacetCount + grid_fill_.Cells();
    if (FillWholeSurface(count)) {
      stats_.Drawing = true;
      DrawWholeSurface(count);
    } else {
      DrawAfterFault(values);
    }
  } catch (...) {
    if (painter_ != nullptr) painter_->AbandonPreparing();
    ClearPictureOnce();
    order_.ApplyTo(*Facets);
    throw;
  }
  Host.Repaint();
  ++stats_.Repaints;
}

// The whole-surface rendering clears the picture as late as it can: its
// painter clears it when it paints, where it may clear each band just
// before it paints it, while the band is in the cache of the core that
// paints it. Every way out by an error before that clears it here, so that
// the picture always ends as the plain rendering leaves it; nothing reads
// it in between.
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

// The store is filed by two threads while the worker prepares the filed
// facets for the painter; the painter decides from what its preparing
// finds how it paints (Painter.h). When an evaluation or a depth faults in
// the two-thread fill, the preparing is abandoned and nothing is filed.
bool TPlotter::FillWholeSurface(int32_t Count) {
  painter_->StartPreparing(Count);
  const auto filed = [this](int32_t N) { painter_->Filed(N); };
  corners_.MakeRoomForFacets(Count);  // the worker reads it from now on
  filed(kAxisFacetCount);
  const TWholeGridFill::TResult filled =
      grid_fill_.Fill(CalculForm, Draw3D, *Facets, kAxisFacetCount, corners_, order_, filed);
  if (!filled.Done) {
    painter_->AbandonPreparing();
    return false;
  }
  stats_.Facets += filled.Facets;
  stats_.Bands += filled.Bands;
  feedback_ = grid_fill_.Feedback();
  order_.SortFilled(0, Count - 1);
  painter_->FinishPreparing();
  return true;
}

// The painter clears the picture as it paints and writes every pixel, a
// fault or not; this thread puts the store in order beside it.
void TPlotter::DrawWholeSurface(int32_t Count) {
  const TFacetColour* const background = picture_cleared_ ? nullptr : &kBackground;
  picture_cleared_ = true;
  painter_->PaintPass(Count, background, [this] { order_.ApplyTo(*Facets); });
}

// The plain fill runs from the start and stops where it stops, and the
// painter draws what it filed, up to the facet whose drawing faults.
void TPlotter::DrawAfterFault(const TRenderValues& Values) {
  FillWholeGridPlainly(Values);
  stats_.Drawing = true;
  order_.SortFilled(0, order_.Count() - 1);
  DrawWholeSurface(order_.Count());
}

// After every band the whole store so far is sorted and drawn again over the
// picture; after every strip the picture goes on screen, and after the first
// strip, which holds a single band, the rendering pauses. An error draws the
// pass held back and puts the store in order before it propagates.
void TPlotter::Sroubuj(const TPanelState& Panel, IRenderHost& Host) {
  scene_drawn_ = false;
  stats_ = {};
  feedback_ = {};
  TRenderValues values;
  ReadPanel(Panel, Draw3D, values);
  CalculForm.VarT = values.VarT;
  ClearPicture();
  PrepareView(values, Host);
  SetGridSteps(Draw3D);
  CheckProgressiveGrid(Draw3D, Panel);

  StartWork();
  TProgressiveDrawing drawing(order_, *painter_);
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

TSceneRenderer::TTarget TPlotter::SceneTarget(IRenderHost& Host) {
  return {
      .Draw3D = Draw3D, .Form = CalculForm, .Occlusion = Occlusion, .Host = Host, .Stats = stats_};
}

void TPlotter::TakeSceneFeedback(const TSceneState& Scene) {
  feedback_ = {};
  for (int k = 0; k < Scene.SurfaceCount(); ++k) {
    if (!Scene.Look(k).Shown) continue;
    feedback_ = scene_renderer_.Feedback()[static_cast<size_t>(k)];
    return;
  }
}

// A scene's rendering leaves the facet store as it was: its facets are in
// its own store.
void TPlotter::PlochaOfScene(const TSceneState& Scene, IRenderHost& Host) {
  if (Scene.IsPanelAlone()) {
    Plocha(Scene.Panel, Host);
    return;
  }
  scene_drawn_ = true;
  feedback_ = {};
  scene_renderer_.Plocha(Scene, SceneTarget(Host));
  TakeSceneFeedback(Scene);
}

void TPlotter::SroubujOfScene(const TSceneState& Scene, IRenderHost& Host) {
  if (Scene.IsPanelAlone()) {
    Sroubuj(Scene.Panel, Host);
    return;
  }
  scene_drawn_ = true;
  feedback_ = {};
  scene_renderer_.Sroubuj(Scene, SceneTarget(Host));
  TakeSceneFeedback(Scene);
}

}  // namespace veltrane
