/*
 * Renders a scene's shown surfaces into one picture through a single facet store. Start plans the
 * scene, prepares the view and sizes the store; WalkSurface then appends one surface's cells at
 * store_.Count, each tagged with its surface. SortStore puts records and tags into depth order
 * together, and DrawPass paints them from the last to the first, two triangles to a facet. Plocha
 * sorts and draws once, after the walks; Sroubuj does so after each band, so there the store is
 * reordered while a walk is still appending to it.
 */
#include "engine/SceneRenderer.h"

#include <algorithm>
#include <span>

#include "calcul/Arithmetic.h"
#include "engine/AxisFacets.h"
#include "engine/Constants.h"
#include "engine/FillFacet.h"
#include "engine/GridWalk.h"
#include "engine/Plotter.h"
#include "engine/ScenePlan.h"
#include "graph3d/CornerPixel.h"
#include "graph3d/DepthPlane.h"

namespace veltrane {

void TSceneRenderer::Start(const TSceneState& Scene, const TTarget& Target, bool Progressive) {
  Target.Stats = {};
  feedback_.assign(static_cast<size_t>(Scene.SurfaceCount()), TFormulaFeedback{});
  // Throws for a refused scene before ClearImage is reached, but after the statistics and feedback
  // have been reset.
  TScenePlan plan = PlanScene(Scene, Target.Draw3D, Progressive);
  plans_ = std::move(plan.Surfaces);
  cells_ = plan.Cells;
  Target.Form.VarT = plan.Shared.VarT;
  TDraw3D& d = Target.Draw3D;
  Target.Host.ShowView();
  d.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  d.SetWorldWindow(d.XMin, d.XMax, d.YMin, d.YMax);
  d.SetEye(d.Eye, plan.Shared.ViewAlpha, plan.Shared.ViewBeta, d.Distance);
  d.SetLight(d.LightDir, d.LightAlpha, d.LightBeta);
  // Started once for the scene, so its surfaces draw on the same budget for whole powers.
  Target.Form.StartRendering(kRenderingPowerSteps);
  // cells_ counts the visits of the walk, so a band that the progressive walk repeats has records
  // for both visits.
  store_.Start(Scene, (Progressive ? 0 : kAxisFacetCount) + cells_);
  if (Target.Occlusion == TOcclusion::Exact)
    nearest_.assign(static_cast<size_t>(d.Width()) * d.Height(), kNothingNear);
  first_strip_ = true;
}

// Each surface evaluates its own formulas, so its corners are its own.
template <class TWalk>
void TSceneRenderer::WalkSurface(const TSurfacePlan& Plan, const TTarget& Target, TWalk&& Walk) {
  SetSurfaceGrid(Target.Draw3D, Plan);
  corners_.Clear();
  TMessageCollector messages;
  // The filler holds a span of store_.Facets for the whole walk: the vector must not be
  // reallocated or swapped until the walk ends.
  TFacetFiller filler(Target.Form, Target.Draw3D, Plan.Values, std::span<TFacet>(store_.Facets),
                      store_.Count, &corners_, &messages);
  const auto cell = [&] {
    // Tags the record that the filler is about to write. If FillFacet throws, Count has not moved
    // and the record stays outside the store.
    store_.Surface[static_cast<size_t>(store_.Count)] = static_cast<uint8_t>(Plan.Surface);
    filler.FillFacet();
    store_.Count = filler.FacetCount();
    ++Target.Stats.Facets;
    return true;
  };
  Target.Form.VarR = Plan.Limits.RMin;
  try {
    Walk(cell);
  } catch (EFloatError& fault) {
    fault.SetSurface(Plan.Surface);
    throw;
  }
  // Skipped when the walk throws, which leaves this surface the empty feedback that Start gave it.
  feedback_[static_cast<size_t>(Plan.Surface)] = messages.Feedback();
}

void TSceneRenderer::Plocha(const TSceneState& Scene, const TTarget& Target) {
  Start(Scene, Target, false);
  TDraw3D& d = Target.Draw3D;
  // With no surface shown, no walk sets VarR, and it takes Draw3D's own RMin.
  Target.Form.VarR = plans_.empty() ? d.RMin : plans_.front().Limits.RMin;
  store_.FillAxisStrip(d.Eye);
  Target.Stats.Facets = kAxisFacetCount;
  for (const TSurfacePlan& plan : plans_) {
    WalkSurface(plan, Target, [&](auto&& Cell) {
      WalkWholeGrid(Target.Form.VarR, Target.Form.VarS, plan.Limits, Cell,
                    [&] { ++Target.Stats.Bands; });
    });
  }
  SortStore(true);
  Target.Stats.Drawing = true;
  DrawPass(Target);
  Target.Host.Repaint();
  ++Target.Stats.Repaints;
}

// The surfaces' bands one surface after the other; the repaints and the
// one pause count over the whole scene.
void TSceneRenderer::Sroubuj(const TSceneState& Scene, const TTarget& Target) {
  Start(Scene, Target, true);
  for (const TSurfacePlan& plan : plans_) {
    WalkSurface(plan, Target, [&](auto&& Cell) {
      WalkProgressive(
          Target.Form.VarR, Target.Form.VarS, plan.Limits, Cell,
          [&] {
            // The whole store is sorted and painted again, since a new band's facets may lie
            // behind ones already drawn.
            SortStore(false);
            DrawPass(Target);
            ++Target.Stats.Bands;
          },
          [&](bool) {
            Target.Host.Repaint();
            ++Target.Stats.Repaints;
            if (first_strip_) Target.Host.Sleep(kFirstStripPauseMs);
            first_strip_ = false;
          });
    });
  }
  Target.Stats.Drawing = true;
}

// The keys make exactly the quicksort's exchanges (FacetOrder.h); the
// records then move into that order with their surfaces.
void TSceneRenderer::SortStore(bool Filled) {
  const int32_t count = store_.Count;
  order_.Clear();
  for (int32_t k = 0; k < count; ++k)
    order_.Append(store_.Facets[static_cast<size_t>(k)].Depth, k);
  if (count == 0) return;
  if (Filled) {
    order_.SortFilled(0, count - 1);
  } else {
    order_.Sort(0, count - 1);
  }
  sorted_facets_.resize(static_cast<size_t>(count));
  sorted_surfaces_.resize(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    // Position k takes the record that the order names: with an order of 2, 0, 1, record 2 moves
    // to the front. Separate buffers keep records from being overwritten before they are read.
    const auto from = static_cast<size_t>(order_.FacetAt(k));
    sorted_facets_[static_cast<size_t>(k)] = store_.Facets[from];
    sorted_surfaces_[static_cast<size_t>(k)] = store_.Surface[from];
  }
  // Copied back rather than swapped, because during Sroubuj the filler's span still points into
  // this memory.
  std::copy(sorted_facets_.begin(), sorted_facets_.end(), store_.Facets.begin());
  std::copy(sorted_surfaces_.begin(), sorted_surfaces_.end(), store_.Surface.begin());
}

void TSceneRenderer::DrawPass(const TTarget& Target) {
  const bool exact = Target.Occlusion == TOcclusion::Exact;
  // Each pass repaints the whole store, so nearness left by the previous pass must not hide its
  // facets.
  if (exact) std::fill(nearest_.begin(), nearest_.end(), kNothingNear);
  const TFacetShader shader(Target.Draw3D);
  for (int32_t k = store_.Count - 1; k >= 0; --k)
    DrawFacet(Target.Draw3D, shader, k, exact);
}

void TSceneRenderer::DrawFacet(TDraw3D& Draw3D, const TFacetShader& Shader, int32_t Facet,
                               bool Exact) {
  const TFacet& f = store_.Facets[static_cast<size_t>(Facet)];
  SetDrawingColour(Draw3D, Shader.Shade(f, store_.ColoursOf(Facet)));
  // The triangles share the diagonal from corner 0 to corner 2. Four corners need not lie in one
  // plane, so each triangle gets its own depth plane.
  DrawTriangle(Draw3D, f.Corner[0], f.Corner[1], f.Corner[2], Exact);
  DrawTriangle(Draw3D, f.Corner[2], f.Corner[3], f.Corner[0], Exact);
}

// FillTriangle's pixels on a picture without markers (TriangleRows.h); with
// exact occlusion each takes the colour where the depth test lets it.
void TSceneRenderer::DrawTriangle(TDraw3D& Draw3D, const TPoint3D& P1, const TPoint3D& P2,
                                  const TPoint3D& P3, bool Exact) {
  const TPixelPoint a = CornerPixel(Draw3D, P1);
  const TPixelPoint b = CornerPixel(Draw3D, P2);
  const TPixelPoint c = CornerPixel(Draw3D, P3);
  if (!IsDrawable(Draw3D, a, b, c)) return;
  rows_.Trace(a, b, c);
  if (!Exact) {
    rows_.Paint(Draw3D, Draw3D.ColorR, Draw3D.ColorG, Draw3D.ColorB);
    return;
  }
  const TDepthPlane plane(Draw3D, P1, P2, P3, a);
  const int32_t width = Draw3D.Width();
  for (int32_t y = rows_.Top(); y <= rows_.Bottom(); ++y) {
    const TNearness rowStart = plane.RowStart(y);
    // Rows lie end to end: at width 640, column 5 of row 2 is entry 1285.
    TNearness* const nearestRow = nearest_.data() + static_cast<size_t>(y) * width;
    uint8_t* const line = Draw3D.ScanLine(y);
    for (int32_t x = rows_.Left(y); x <= rows_.Right(y); ++x) {
      const TNearness nearness = plane.InRow(rowStart, x);
      TNearness& nearest = nearestRow[x];
      if (!ShowsOver(nearness, nearest)) continue;
      // Keeps the greater value, so a pixel let through with a smaller nearness cannot lower the
      // record.
      nearest = std::max(nearest, nearness);
      uint8_t* const pixel = line + static_cast<size_t>(x) * 3;
      pixel[0] = Draw3D.ColorB;
      pixel[1] = Draw3D.ColorG;
      pixel[2] = Draw3D.ColorR;
    }
  }
}

}  // namespace veltrane
