// The loops of the two renderings over the parameter grid. The renderings and
// the plan that checks a grid before it is filled walk the same code, so the
// plan counts exactly the cells, bands and strips that the rendering makes.
//
// The running parameters VarR and VarS move only by adding or subtracting a
// step, each result rounded to a double and stored before the next one; they
// are never recomputed from a counter, so they drift by rounding, and that
// drift decides how many cells a grid has.
#pragma once

#include "calcul/SlotArithmetic.h"
#include "common/FloatError.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

struct TGridLimits {
  double RMin, RMax, RStep;
  double SMin, SMax, SStep;
};

// The steps that the r and the s range are divided into: 80 and 20. The fuzz
// targets alone are built with fewer (fuzz/CMakeLists.txt), so that each
// input renders a few hundred cells rather than some 1,700.
#ifndef VELTRANE_GRID_R_DIVISIONS
#define VELTRANE_GRID_R_DIVISIONS 80
#endif
#ifndef VELTRANE_GRID_S_DIVISIONS
#define VELTRANE_GRID_S_DIVISIONS 20
#endif
inline constexpr int kGridRDivisions = VELTRANE_GRID_R_DIVISIONS;
inline constexpr int kGridSDivisions = VELTRANE_GRID_S_DIVISIONS;

// RStep and SStep: the exact difference divided by 80 (resp. 20) with a
// 64-bit significand, rounded once to double. Multiplying by the double
// nearest to 0.0125 instead loses a column of cells for some limits.
inline void SetGridSteps(TDraw3D& Draw3D) {
  Draw3D.RStep =
      StoreDouble((static_cast<long double>(Draw3D.RMax) - Draw3D.RMin) / kGridRDivisions);
  Draw3D.SStep =
      StoreDouble((static_cast<long double>(Draw3D.SMax) - Draw3D.SMin) / kGridSDivisions);
}

// The same for a grid of Rows steps of r and Columns steps of s.
inline void SetGridSteps(TDraw3D& Draw3D, int32_t Rows, int32_t Columns) {
  Draw3D.RStep = StoreDouble((static_cast<long double>(Draw3D.RMax) - Draw3D.RMin) / Rows);
  Draw3D.SStep = StoreDouble((static_cast<long double>(Draw3D.SMax) - Draw3D.SMin) / Columns);
}

inline TGridLimits GridLimitsOf(const TDraw3D& Draw3D) {
  return {Draw3D.RMin, Draw3D.RMax, Draw3D.RStep, Draw3D.SMin, Draw3D.SMax, Draw3D.SStep};
}

// Each move is the sum (difference) with a 64-bit significand stored to
// double: the operators' arithmetic, whose shortcut gives the same bits.
inline double AddStep(double Value, double Step) {
  return SlotSum(Value, Step);
}
inline double SubtractStep(double Value, double Step) {
  return SlotDifference(Value, Step);
}

// One cell: its corners are visited at (r, s), (r, s + ds), (r + dr, s + ds)
// and (r + dr, s); VarR and VarS end where they began, up to rounding.
// Corner(k) sees the parameters of corner k in VarR and VarS.
template <class TCorner>
void WalkCell(double& VarR, double& VarS, const TGridLimits& G, TCorner&& Corner) {
  Corner(0);
  VarS = AddStep(VarS, G.SStep);
  Corner(1);
  VarR = AddStep(VarR, G.RStep);
  Corner(2);
  VarS = SubtractStep(VarS, G.SStep);
  Corner(3);
  VarR = SubtractStep(VarR, G.RStep);
}

// One band: the cells at the current VarR from SMin upward while VarS <= SMax
// (tested after each cell, so there is at least one). Cell() steps VarR and
// VarS through WalkCell; it returns false to stop the walk.
template <class TCellStep>
bool WalkBand(double& VarS, const TGridLimits& G, TCellStep&& Cell) {
  VarS = G.SMin;
  do {
    if (!Cell()) return false;
    VarS = AddStep(VarS, G.SStep);
  } while (VarS <= G.SMax);
  return true;
}

// The whole-surface rendering: one sweep of VarR, from its current value
// (the caller sets RMin) while VarR <= RMax, one band per row. BandDone()
// follows each band.
template <class TCellStep, class TBandDone>
bool WalkWholeGrid(double& VarR, double& VarS, const TGridLimits& G, TCellStep&& Cell,
                   TBandDone&& BandDone) {
  do {
    if (!WalkBand(VarS, G, Cell)) return false;
    BandDone();
    VarR = AddStep(VarR, G.RStep);
  } while (VarR <= G.RMax);
  return true;
}

// The progressive rendering: strips of one band (the first) or two; each
// strip after the first computes the previous strip's last band again.
// StripDone(First) follows each strip, First being true when the strip start
// equals the strip end, as it does for the first strip.
template <class TCellStep, class TBandDone, class TStripDone>
bool WalkProgressive(double& VarR, double& VarS, const TGridLimits& G, TCellStep&& Cell,
                     TBandDone&& BandDone, TStripDone&& StripDone) {
  double stripStart = G.RMin;
  double stripEnd = G.RMin;
  do {
    VarR = stripStart;
    do {
      if (!WalkBand(VarS, G, Cell)) return false;
      BandDone();
      VarR = AddStep(VarR, G.RStep);
    } while (VarR <= stripEnd);
    StripDone(stripStart == stripEnd);
    stripStart = stripEnd;
    stripEnd = AddStep(stripEnd, G.RStep);
  } while (stripEnd <= G.RMax);
  return true;
}

}  // namespace veltrane
