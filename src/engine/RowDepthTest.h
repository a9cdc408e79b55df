// The depth test of one row of a triangle's pixels (graph3d/DepthTest.h),
// eight pixels at a time on processors with AVX2, one at a time elsewhere:
// the same operations in the same order on every pixel, so the same bits.
#pragma once

#include <cstdint>

#include "graph3d/DepthPlane.h"
#include "graph3d/DepthTest.h"

namespace veltrane {

// The pixels of a row tested together: ShownGroup bit k of group g stands
// for pixel Left + 8 g + k.
inline constexpr int32_t kDepthTestGroup = 8;

// The nearnesses that the wide test reads and writes back unchanged past a
// row's last pixel: a buffer of nearness rows needs this many more after
// its last row.
inline constexpr int32_t kNearnessPadding = kDepthTestGroup - 1;

// Tests pixels Left..Right of the row whose nearness at the plane's anchor
// is RowStart against Nearest (by column), keeping the greater nearness
// where the triangle shows. Sets Shown[g] to the group's pixels that show
// (a bit each); returns how many show.
int32_t TestRow(const TDepthPlane& Plane, TNearness RowStart, int32_t Left, int32_t Right,
                TNearness* Nearest, uint8_t* Shown);

// The same, one pixel at a time, touching no nearness past Right; the tests
// hold the wide way to it.
int32_t TestRowPlainly(const TDepthPlane& Plane, TNearness RowStart, int32_t Left, int32_t Right,
                       TNearness* Nearest, uint8_t* Shown);

}  // namespace veltrane
