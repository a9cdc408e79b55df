/*
 * Fills one facet per call by walking the four corners of a grid cell, taking each corner's point
 * from the formulas or from the corner table. The evaluator's VarR and VarS are the shared state:
 * WalkCell moves them, and table keys, noted messages and fault places are read from them. So
 * whatever concerns a corner has to happen before the walk moves on.
 */
#include "engine/FillFacet.h"

#include "common/FloatError.h"
#include "engine/GridWalk.h"
#include "panel/Scene.h"

namespace veltrane {

// No root is taken: an eye at (3, 4, 0) and a corner at the origin give 25. Widening the eye's
// coordinate makes each subtraction run in long double.
double FacetDepth(const TPoint3D& Eye, const TPoint3D& Corner) {
  const long double dx = static_cast<long double>(Eye.x) - Corner.x;
  const long double dy = static_cast<long double>(Eye.y) - Corner.y;
  const long double dz = static_cast<long double>(Eye.z) - Corner.z;
  return StoreDouble(dx * dx + dy * dy + dz * dz);
}

TFacetFiller::TFacetFiller(TCalculForm& CalculForm, const TDraw3D& Draw3D,
                           const TRenderValues& Values, std::span<TFacet> Facets,
                           int32_t FirstIndex, TCornerTable* Corners, TMessageCollector* Messages)
    : calcul_form_(CalculForm),
      draw3d_(Draw3D),
      values_(Values),
      facets_(Facets),
      facet_count_(FirstIndex),
      corners_(Corners),
      messages_(Messages) {}

void TFacetFiller::EvaluateCorner(TPoint3D& Corner) {
  Evaluate(0, values_.FormulaX, Corner.x);
  Evaluate(1, values_.FormulaY, Corner.y);
  Evaluate(2, values_.FormulaZ, Corner.z);
}

TFaultPlace TFacetFiller::PlaceAtPoint(const char* Stage, int Formula) const {
  TFaultPlace place;
  place.Stage = Stage;
  place.Formula = Formula;
  place.AtPoint = true;
  place.R = calcul_form_.VarR;
  place.S = calcul_form_.VarS;
  return place;
}

// A fault names the formula and the grid point it met.
void TFacetFiller::Evaluate(int Formula, const std::string& Text, double& Coordinate) {
  try {
    calcul_form_.EvaluateFormula(Text, Coordinate, message_);
  } catch (EFloatError& fault) {
    fault.SetPlace(PlaceAtPoint("evaluating", Formula));
    throw;
  }
  NoteMessage(Formula);
}

// A depth beyond the double range names the grid point of the corner.
double TFacetFiller::DepthAt(const TPoint3D& Corner) const {
  try {
    return FacetDepth(draw3d_.Eye, Corner);
  } catch (EFloatError& fault) {
    fault.SetPlace(PlaceAtPoint("finding the facet's distance from the eye", -1));
    throw;
  }
}

void TFacetFiller::NoteMessage(int Formula) {
  if (messages_ != nullptr && !message_.empty())
    messages_->Note(Formula, calcul_form_.VarR, calcul_form_.VarS, message_);
}

// A miss evaluates straight into the facet, as the plain fill does, so a
// fault in the middle of a corner leaves the facet exactly as it leaves it.
int32_t TFacetFiller::ReuseOrEvaluate(TPoint3D& Corner) {
  // Read once, so that a miss is added under the very key that Find looked for.
  const double r = calcul_form_.VarR;
  const double s = calcul_form_.VarS;
  const int32_t known = corners_->Find(r, s);
  if (known != TCornerTable::kNone) {
    Corner = corners_->Point(known);
    return known;
  }
  EvaluateCorner(Corner);
  return corners_->Add(r, s, Corner);
}

void TFacetFiller::FillFacet() {
  // With room for 5 facets, indices 0 to 4 are filled and the next call throws.
  if (facet_count_ >= std::ssize(facets_)) {
    throw EFloatError(TFault::Refused, "The facet store is full (" +
                                           CountText(std::ssize(facets_)) +
                                           " facets): the rendering stops here rather than "
                                           "write past it.");
  }
  TFacet& f = facets_[facet_count_];
  TCornerTable::TFacetCorners entries;
  WalkCell(calcul_form_.VarR, calcul_form_.VarS, GridLimitsOf(draw3d_), [&](int Corner) {
    if (corners_ != nullptr) {
      entries[Corner] = ReuseOrEvaluate(f.Corner[Corner]);
    } else {
      EvaluateCorner(f.Corner[Corner]);
    }
    // Done inside the walk, while VarR and VarS still stand at corner 0, so that a fault in the
    // depth names that corner's grid point.
    if (Corner == 0) f.Depth = DepthAt(f.Corner[0]);
  });
  if (corners_ != nullptr) corners_->SetFacetCorners(facet_count_, entries);
  // Reached only when all four corners succeeded: a fault leaves the count as it was, but VarR and
  // VarS where the walk stopped.
  ++facet_count_;
}

}  // namespace veltrane
