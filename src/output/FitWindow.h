// The picture window that shows the whole of a finished rendering: what
// "Fit" sets.
#pragma once

#include <optional>

#include "engine/Plotter.h"
#include "panel/ViewChange.h"

namespace veltrane {

// Of the window's extent, the part left free on each side.
inline constexpr double kFitMargin = 0.05;

// The window, centred on the projected corners of the last rendering's
// facets (failed corners, which hold the evaluator's error value, left out),
// wide and high enough to hold them with kFitMargin on each side, for a
// picture Aspect (its height over its width) times as high as it is wide;
// each edge the value of its short text. None when no corner projects to a
// finite point or an edge leaves the doubles.
std::optional<TWindowEdges> FitWindow(const TPlotter& Plotter, double Aspect);

}  // namespace veltrane
