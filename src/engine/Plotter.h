// The system's three single objects and the two renderings that use them.
// The program holds one TPlotter; each test makes its own.
#pragma once

#include <cstdint>
#include <memory>

#include "calcul/CalculForm.h"
#include "engine/CornerTable.h"
#include "engine/FacetOrder.h"
#include "engine/Facets.h"
#include "engine/FormulaFeedback.h"
#include "engine/ReadPanel.h"
#include "engine/RenderHost.h"
#include "engine/SceneRenderer.h"
#include "engine/SceneStore.h"
#include "engine/fast/ExactPainter.h"
#include "engine/fast/OrderedPainter.h"
#include "engine/fast/Painter.h"
#include "engine/fast/WholeGridFill.h"
#include "engine/fast/Worker.h"
#include "graph3d/Draw3D.h"
#include "panel/Occlusion.h"
#include "panel/PanelState.h"
#include "panel/Scene.h"

namespace veltrane {

class TFacetFiller;

// Counters of the last rendering, for tools, tests and benchmarks.
struct TRenderStats {
  int32_t Facets = 0;    // facets filled
  int32_t Repaints = 0;  // repaints asked of the host
  int32_t Bands = 0;     // bands computed (grid rows)
  // The picture is the store's facets drawn once, farthest first, up to any
  // fault: the whole surface was filed and its drawing began, or the
  // progressive rendering ended without an error (its last pass repaints
  // every pixel of the passes before).
  bool Drawing = false;
};

class TPlotter {
 public:
  TPlotter();  // sizes the image to the view's, as start-up does

  TDraw3D Draw3D;
  TCalculForm CalculForm;
  TFacetStorePtr Facets;  // 50,001 records, zero at start
  // Which facet a pixel shows, for both renderings; set it before one.
  TOcclusion Occlusion = TOcclusion::Painter;

  // The whole-surface rendering (a view-angle change).
  void Plocha(const TPanelState& Panel, IRenderHost& Host);
  // The progressive rendering (Start); the host decides whether Sleep sleeps.
  void Sroubuj(const TPanelState& Panel, IRenderHost& Host);
  // Both renderings of a scene (SceneRenderer.h): those of its panel, as
  // above, when the panel alone holds it.
  void PlochaOfScene(const TSceneState& Scene, IRenderHost& Host);
  void SroubujOfScene(const TSceneState& Scene, IRenderHost& Host);
  // The store of the last rendering when it was of a scene that the panel
  // alone does not hold, in depth order, nearest first; null otherwise,
  // when Facets holds the rendering's facets.
  const TSceneStore* SceneFacets() const {
    return scene_drawn_ ? &scene_renderer_.Store() : nullptr;
  }
  // The messages of each surface's formulas in that rendering.
  const std::vector<TFormulaFeedback>& SurfaceFeedback() const {
    return scene_renderer_.Feedback();
  }

  // Whether the painters take several pixels at a time where the processor
  // can, as they do unless told otherwise; the tests hold the renderings to
  // the plain loops this way too, as processors without them paint. The
  // next rendering's painter takes it when it starts.
  void UseWideLoops(bool Wide) { wide_loops_ = Wide; }
  // Whether the renderings run on this thread alone, the worker's half of
  // each stage after this thread's, and never start the second thread: a
  // process that draws one small picture spends more on starting a thread
  // than the thread saves it. The same bits either way.
  void UseOneThread(bool OneThread) { worker_.UseOneThread(OneThread); }

  const TRenderStats& Stats() const { return stats_; }
  // The messages of the last rendering's formulas, once its grid walk has
  // ended; none while it runs or when it stopped before (FormulaFeedback.h).
  const TFormulaFeedback& Feedback() const { return feedback_; }

 private:
  // Shows the view and sets the world window, the eye and the light, as both
  // renderings do, after clearing the picture, before filling anything.
  void PrepareView(const TRenderValues& Values, IRenderHost& Host);
  // The painter of a rendering with that occlusion: where the painter is
  // chosen, and the only one.
  IPainter& PainterFor(TOcclusion Mode);
  // Forgets what the last rendering kept: corners, order, drawn facets;
  // chooses the rendering's painter and starts it, freeing the buffers of
  // the one before when it is another.
  void StartWork();
  // Fills the next grid cell and files it for the depth sort; the grid
  // walks' cell step.
  bool FillNextFacet(TFacetFiller& Filler);
  // The whole-surface rendering's fill, cell by cell after the axis strip,
  // with the rendering's whole budget of power steps, taking the corners
  // that the two-thread fill evaluated before it gave up where it may.
  void FillWholeGridPlainly(const TRenderValues& Values);

  // The stages of the whole-surface rendering, in their order.
  void NameTheCorners(const TPanelState& Panel, const TRenderValues& Values);
  void FillAxisStrip();
  // False when the two-thread fill gave up, having filed nothing.
  bool FillWholeSurface(int32_t Count);
  // The whole surface's one pass over positions Count - 1 down to 0.
  void DrawWholeSurface(int32_t Count);
  void DrawAfterFault(const TRenderValues& Values);

  void ClearPicture();
  void ClearPictureOnce();

  TRenderStats stats_;
  TFormulaFeedback feedback_;
  TSceneRenderer scene_renderer_;
  bool scene_drawn_ = false;  // the last rendering was of a scene, into its own store
  // The target of a scene's rendering: this plotter's objects.
  TSceneRenderer::TTarget SceneTarget(IRenderHost& Host);
  // The feedback of the scene's first shown surface, for the edges that
  // show one surface's.
  void TakeSceneFeedback(const TSceneState& Scene);
  bool picture_cleared_ = false;  // by the whole-surface rendering under way
  // The work of one rendering done once: each distinct corner evaluated and
  // projected once, the depth sort on light keys, each facet's pixels
  // traced once. Kept between renderings only to reuse their memory.
  TCornerTable corners_;
  TFacetOrder order_;
  TOrderedPainter ordered_painter_;
  TExactPainter exact_painter_;
  IPainter* painter_ = nullptr;  // of the last rendering started
  bool wide_loops_ = true;
  // The second thread of the whole-surface rendering and its evaluator (on
  // cache lines of its own, as the worker writes its variables).
  TWholeGridFill grid_fill_;
  alignas(64) TCalculForm second_form_;
  alignas(64) TWorker worker_;
};

}  // namespace veltrane
