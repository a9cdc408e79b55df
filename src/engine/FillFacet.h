// Filling the facet store: the grid cells that both renderings compute, and
// the squared eye distance that orders them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "calcul/CalculForm.h"
#include "common/FloatError.h"
#include "engine/CornerTable.h"
#include "engine/Facets.h"
#include "engine/FormulaFeedback.h"
#include "engine/ReadPanel.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

// Squared distance from the eye to a corner, with a 64-bit significand until
// it is stored: only corner 0 of a facet orders it.
double FacetDepth(const TPoint3D& Eye, const TPoint3D& Corner);

// Fills the store (the facet store, or a scene's) from index FacetCount
// upward, one grid cell per call.
// Given a corner table, a corner whose (VarR, VarS) the table knows takes its
// point from there instead of three evaluations, and every corner evaluated
// goes into the table; without one, every corner is evaluated. Given a
// collector, every message of an evaluation is noted there with its corner.
class TFacetFiller {
 public:
  TFacetFiller(TCalculForm& CalculForm, const TDraw3D& Draw3D, const TRenderValues& Values,
               std::span<TFacet> Facets, int32_t FirstIndex, TCornerTable* Corners = nullptr,
               TMessageCollector* Messages = nullptr);

  // Fills Facets[FacetCount] from the cell whose lower corner is (VarR, VarS)
  // of the evaluator and advances FacetCount. Each corner is three
  // evaluations, x, y, z in this order; a failing formula gives a coordinate
  // of 1e20, and its message goes only to the collector. VarR and VarS end where
  // they began, up to rounding. A full store is refused before anything is
  // written: no rendering ever writes past index 50,000 of the facet store.
  void FillFacet();

  int32_t FacetCount() const { return facet_count_; }

 private:
  void EvaluateCorner(TPoint3D& Corner);
  void Evaluate(int Formula, const std::string& Text, double& Coordinate);
  double DepthAt(const TPoint3D& Corner) const;
  // Where the evaluator stands now, for a fault met there.
  TFaultPlace PlaceAtPoint(const char* Stage, int Formula) const;
  void NoteMessage(int Formula);
  // Corner at the current (VarR, VarS), from the table or evaluated into it.
  int32_t ReuseOrEvaluate(TPoint3D& Corner);

  TCalculForm& calcul_form_;
  const TDraw3D& draw3d_;
  const TRenderValues& values_;
  std::span<TFacet> facets_;
  int32_t facet_count_;
  TCornerTable* corners_;
  TMessageCollector* messages_;
  std::string message_;  // handed to every evaluation
};

}  // namespace veltrane
