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
#include "engine/fast/BandPainter.h"
#include "engine/fast/ExactPainter.h"
#include "engine/fast/FacetPainter.h"
#include "engine/fast/WholeGridFill.h"
#include "engine/fast/Worker.h"
#include "graph3d/Draw3D.h"
#include "panel/Occlusion.h"
#include "panel/PanelState.h"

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

  // Whether the painters take several pixels at a time where the processor
  // can, as they do unless told otherwise; the tests hold the renderings to
  // the plain loops this way too, as processors without them paint.
  void UseWideLoops(bool Wide);

  const TRenderStats& Stats() const { return stats_; }
  // The messages of the last rendering's formulas, once its grid walk has
  // ended; none while it runs or when it stopped before (FormulaFeedback.h).
  const TFormulaFeedback& Feedback() const { return feedback_; }

 private:
  enum class TWholeSurfaceWay { Banded, Kept, Exact, AfterFault };

  // Shows the view and sets the world window, the eye and the light, as both
  // renderings do, after clearing the picture, before filling anything.
  void PrepareView(const TRenderValues& Values, IRenderHost& Host);
  // Forgets what the last rendering kept: corners, order, drawn facets;
  // makes the exact painter's buffers, or frees them, as Occlusion asks.
  void StartWork(bool KeepRuns);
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
  TWholeSurfaceWay FillWholeSurface(int32_t Count);
  // Stops the worker preparing facets beside the fill, if it does.
  void AbandonPreparing();
  void DrawBanded();
  void DrawKept(int32_t Count);
  void DrawExact(int32_t Count);
  void DrawAfterFault(const TRenderValues& Values);

  void ClearPicture();
  void ClearPictureOnce();

  TRenderStats stats_;
  TFormulaFeedback feedback_;
  bool picture_cleared_ = false;  // by the whole-surface rendering under way
  // The work of one rendering done once: each distinct corner evaluated and
  // projected once, the depth sort on light keys, each facet's pixels
  // traced once. Kept between renderings only to reuse their memory.
  TCornerTable corners_;
  TFacetOrder order_;
  TFacetPainter painter_;
  TBandPainter band_painter_;    // the whole surface, when nothing can fault
  TExactPainter exact_painter_;  // with exact occlusion
  // The second thread of the whole-surface rendering and its evaluator (on
  // cache lines of its own, as the worker writes its variables).
  TWholeGridFill grid_fill_;
  alignas(64) TCalculForm second_form_;
  alignas(64) TWorker worker_;
};

}  // namespace veltrane
