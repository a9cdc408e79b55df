// The depth test of exact occlusion: which of the triangles that cover a
// pixel it shows.
//
// A pixel shows the triangle nearest to the eye along its line of sight
// (DepthPlane.h) and, among triangles equally near, the one painted last.
// Neighbouring triangles both cover the pixels of their shared edge, at
// nearnesses that differ only by rounding and by the surface's bend over a
// pixel; those count as equal, so that the later one wins there as it does
// when the triangles are painted from the farthest to the nearest. Two
// nearnesses are equal when they differ by at most kNearTie of the nearer.
//
// Triangles come in the painting order, and each pixel keeps the greatest
// nearness that reached it. A triangle shows at a pixel when it is not
// farther than that by more than the tie; so the pixel ends showing the last
// triangle within the tie of the nearest one, whatever lies between them.
#pragma once

#include <cmath>
#include <limits>

namespace veltrane {

// A pixel's nearness is kept in single precision: the tie below is some
// thousand times its rounding, and a band of the picture keeps its
// nearnesses in half the cache.
using TNearness = float;

// The relative tie: at the default view a pixel spans about 1/30 of a
// world unit at a depth of some 40 units, so one pixel of a surface at 45
// degrees to the line of sight changes the nearness by about 8e-4 of itself.
// Shared edges differ by far less than that (their planes meet on the edge,
// a fraction of a pixel away); surfaces that truly overlap are further apart
// than a few pixels' worth. See ExactOcclusionTest for the figures.
inline constexpr TNearness kNearTie = 2e-4F;

// The nearness of a pixel that nothing has reached yet.
inline constexpr TNearness kNothingNear = std::numeric_limits<TNearness>::lowest();

// Whether a triangle at Nearness shows over the pixel's Nearest so far.
inline bool ShowsOver(TNearness Nearness, TNearness Nearest) {
  return Nearness >= Nearest - kNearTie * std::fabs(Nearest);
}

}  // namespace veltrane
