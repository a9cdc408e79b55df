// A pixel's nearness and the depth test of exact occlusion: which of the
// triangles that cover a pixel it shows. The file is named for the value
// that all of it is about, the nearness kept per pixel, its tie and when
// one nearness shows over another.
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
// ten thousand times its rounding, and a band of the picture keeps its
// nearnesses in half the cache.
using TNearness = float;

// The relative tie. The fill paints the pixels of an edge on both sides of
// it, and there a triangle's plane is read a little beyond the triangle:
// where the default surface and a sphere differ from the painter's picture
// at shared edges, at 600 pixels, the two triangles' nearnesses differ by
// 5e-4 of themselves in the middle case and by up to 3.5e-2 where the
// surface turns edge-on. Surfaces that truly overlap, near where they cross
// or fold, are as close as one likes. A tie of 1e-3 (some 0.04 world units
// at the default distance of 40, about a pixel of a surface at 45 degrees
// at 600 pixels) leaves a third of those edge pixels (sphere 276 of 71,900
// pixels covered, default surface 257 of 86,516) and still mends the folds
// and the crossings (898 and 65 pixels of the default surface); 2e-4 left
// 800 and 777 edge pixels, 3e-3 mended only 589 and 8. See
// ExactOcclusionTest.
inline constexpr TNearness kNearTie = 1e-3F;

// The nearness of a pixel that nothing has reached yet.
inline constexpr TNearness kNothingNear = std::numeric_limits<TNearness>::lowest();

// Whether a triangle at Nearness shows over the pixel's Nearest so far.
inline bool ShowsOver(TNearness Nearness, TNearness Nearest) {
  return Nearness >= Nearest - kNearTie * std::fabs(Nearest);
}

}  // namespace veltrane
