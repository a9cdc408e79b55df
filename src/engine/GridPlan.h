// Refusing a grid that would never end, before its first facet is filled.
//
// The running parameters move by additions alone, whatever the formulas
// give, so the loops of a rendering can be walked without evaluating anything
// (GridWalk.h). A grid is refused when a step is 0 (equal limits after the
// 40-bit rounding), when the progressive rendering would run r downward, or
// when the walk would not end within the facet store; the message names the
// cause and the fields to change.
#pragma once

#include "graph3d/Draw3D.h"
#include "panel/PanelState.h"

namespace veltrane {

// Both read the limits and steps from Draw3D (after SetGridSteps) and take
// the panel only to quote the user's texts; a refusal raises EFloatError with
// TFault::Refused.
void CheckWholeGrid(const TDraw3D& Draw3D, const TPanelState& Panel);
void CheckProgressiveGrid(const TDraw3D& Draw3D, const TPanelState& Panel);

// The cells of one rendering's walk over the grid set in Draw3D (a scene's
// surface, its s range in Columns steps), counted without evaluating
// anything. Refuses as the checks above do, a walk that would not end
// within Room cells as a step too small to move its parameter.
int64_t CountGridCells(const TDraw3D& Draw3D, const TPanelState& Panel, bool Progressive,
                       int32_t Columns, int64_t Room);

}  // namespace veltrane
