// The two renderings of a scene of several surfaces, or of one surface
// with a look of its own: the stages of the panel's renderings with a store
// sized for the scene, each surface's grid filled in turn, and each facet
// shaded with its surface's colours.
//
// One store, one order: the whole surface fills the axis strip, then the
// cells of each shown surface in the order of its walk; the progressive
// rendering walks the surfaces' bands one surface after the other. After
// the fill (after every band) the whole store is sorted once by the exact
// quicksort and drawn farthest first, or with exact occlusion per pixel,
// so that crossings between surfaces are right in exact mode.
//
// It evaluates each distinct corner once (a corner table per surface) and
// sorts light keys, and paints each triangle's rows as FillTriangle paints
// them on a picture without markers, on this thread alone; the picture,
// the store and every field end as the plain scene renderings leave them
// (reference/SceneRenderings.h).
#pragma once

#include <vector>

#include "calcul/CalculForm.h"
#include "engine/CornerTable.h"
#include "engine/FacetOrder.h"
#include "engine/FacetShader.h"
#include "engine/FormulaFeedback.h"
#include "engine/RenderHost.h"
#include "engine/ScenePlan.h"
#include "engine/SceneStore.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Nearness.h"
#include "graph3d/TriangleRows.h"
#include "panel/Occlusion.h"
#include "panel/Scene.h"

namespace veltrane {

struct TRenderStats;

class TSceneRenderer {
 public:
  // What a rendering works on: the plotter's objects.
  struct TTarget {
    TDraw3D& Draw3D;
    TCalculForm& Form;
    TOcclusion Occlusion;
    IRenderHost& Host;
    TRenderStats& Stats;
  };

  void Plocha(const TSceneState& Scene, const TTarget& Target);
  void Sroubuj(const TSceneState& Scene, const TTarget& Target);

  const TSceneStore& Store() const { return store_; }
  // By surface, from 0: the messages of its formulas, once the walk of the
  // rendering has ended; none for a hidden surface.
  const std::vector<TFormulaFeedback>& Feedback() const { return feedback_; }

 private:
  // Forgets the last rendering; reads and plans the scene, refusing it
  // before anything is drawn; prepares the view. Returns the plan.
  void Start(const TSceneState& Scene, const TTarget& Target, bool Progressive);
  // Fills the store as the walk steps; the surface's corner table.
  template <class TWalk>
  void WalkSurface(const TSurfacePlan& Plan, const TTarget& Target, TWalk&& Walk);
  // Puts the store's records into the order of the exact quicksort.
  void SortStore(bool Filled);
  // One pass over the store, farthest first.
  void DrawPass(const TTarget& Target);
  void DrawFacet(TDraw3D& Draw3D, const TFacetShader& Shader, int32_t Facet, bool Exact);
  void DrawTriangle(TDraw3D& Draw3D, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                    bool Exact);

  TSceneStore store_;
  std::vector<TFormulaFeedback> feedback_;
  TCornerTable corners_;
  TFacetOrder order_;
  std::vector<TFacet> sorted_facets_;
  std::vector<uint8_t> sorted_surfaces_;
  std::vector<TNearness> nearest_;  // by pixel, with exact occlusion
  TTriangleRows rows_;
  std::vector<TSurfacePlan> plans_;
  int64_t cells_ = 0;
  bool first_strip_ = true;
};

}  // namespace veltrane
