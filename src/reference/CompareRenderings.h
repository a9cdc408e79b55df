// Running either rendering in either form, and telling where two plotters
// differ after it: the comparison that holds the plotter's renderings to their
// plain form, shared by the differential tests and the fuzz targets.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Constants.h"
#include "engine/Plotter.h"
#include "engine/RenderHost.h"
#include "panel/PanelState.h"

namespace veltrane::reference {

enum class TRendering { Whole, Progressive };

// Runs the rendering on Plotter, the plotter's own or in plain form, and
// leaves its counts in Stats, however it ends. Returns "done", or the fault
// kind and message of the EFloatError that ended it; any other exception
// passes on.
std::string RunRendering(TRendering Rendering, bool Plain, TPlotter& Plotter,
                         const TPanelState& Panel, IRenderHost& Host, TRenderStats& Stats);

// The first of the picture, the facet store (its first Records records) and
// the renderer's and the evaluator's fields in which two plotters differ,
// with the first pixel, record or field that does; empty when they hold the
// same bits.
std::string FirstDifference(const TPlotter& A, const TPlotter& B, int32_t Records = kFacetCapacity);

}  // namespace veltrane::reference
