// How a rendering decides which facet a pixel shows.
//
// Painter: the facets are painted from the farthest to the nearest by their
// depth (of corner 0), each over what is there; where facets overlap in
// depth a farther one may show over a nearer. This is the program's own
// picture, and the default.
// Exact: every pixel that Painter covers shows the triangle nearest to the
// eye along that pixel's line of sight, in that triangle's colour
// (graph3d/Nearness.h); the pixels covered and the colours stay those of
// Painter. It needs a depth buffer, which exists only while the mode is on.
#pragma once

#include <optional>
#include <string_view>

namespace veltrane {

enum class TOcclusion { Painter, Exact };

// The mode's name, as the command line and files spell it: "painter",
// "exact".
std::string_view OcclusionName(TOcclusion Occlusion);
// The mode of that name, or none.
std::optional<TOcclusion> OcclusionNamed(std::string_view Name);

}  // namespace veltrane
