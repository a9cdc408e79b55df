// The depth test of one row of a triangle's pixels (graph3d/DepthTest.h),
// eight pixels at a time on processors with AVX2, one at a time elsewhere:
// the same operations in the same order on every pixel, so the same bits.
#pragma once

#include <cstdint>

#include "graph3d/DepthPlane.h"
#include "graph3d/DepthTest.h"

namespace veltrane {

// Tests pixels Left..Right of the row whose nearness at the plane's anchor
// is RowStart against Nearest (by column), keeping the greater nearness
// where the triangle shows. Shown[i] becomes nonzero when pixel Left + i
// shows, zero otherwise; returns how many show.
int32_t TestRow(const TDepthPlane& Plane, TNearness RowStart, int32_t Left, int32_t Right,
                TNearness* Nearest, int32_t* Shown);

// The same, one pixel at a time; the tests hold the wide way to it.
int32_t TestRowPlainly(const TDepthPlane& Plane, TNearness RowStart, int32_t Left, int32_t Right,
                       TNearness* Nearest, int32_t* Shown);

}  // namespace veltrane
