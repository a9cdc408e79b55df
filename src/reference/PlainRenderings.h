// The two renderings in their plain form, kept as the definition that the
// plotter's renderings are held to: every corner evaluated for every cell
// that has it, whole records sorted in place, and every facet shaded,
// projected, marked and filled through DrawFacet each time it is drawn.
#pragma once

#include "engine/FormulaFeedback.h"
#include "engine/Plotter.h"
#include "engine/RenderHost.h"
#include "panel/PanelState.h"

namespace veltrane::reference {

// Run on the plotter's own Draw3D, CalculForm and Facets. Stats is brought
// up to date as the rendering goes, so that it holds the counts of the moment
// when an error ends it. Feedback, when given, is emptied, and receives the
// messages of the formulas once the grid walk has ended.
void PlainPlocha(TPlotter& Plotter, const TPanelState& Panel, IRenderHost& Host,
                 TRenderStats& Stats, TFormulaFeedback* Feedback = nullptr);
void PlainSroubuj(TPlotter& Plotter, const TPanelState& Panel, IRenderHost& Host,
                  TRenderStats& Stats, TFormulaFeedback* Feedback = nullptr);

}  // namespace veltrane::reference
