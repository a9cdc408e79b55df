// The depth test of a triangle's rows (graph3d/DepthTest.h) and the pixels
// it lets through, eight pixels at a time on processors with AVX2, one at a
// time elsewhere: the same operations in the same order on every pixel, so
// the same bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Constants.h"
#include "graph3d/DepthPlane.h"
#include "graph3d/DepthTest.h"

namespace veltrane {

// The nearnesses that the wide test reads, and writes back unchanged, past
// a run's last pixel: a buffer of nearness rows needs this many more after
// its last row.
inline constexpr int32_t kNearnessPadding = 7;

// A triangle's run in a row: the columns that the fill paints.
struct TRowRun {
  int32_t Left, Right;
};

// Where the rows go: row First's nearness by column at Nearest and its
// pixels (blue, green, red) at Line, each row after it a stride further.
// A row holds Columns pixels: the wide test reads and writes back the
// pixels of a group of eight that lie within them, and touches none beyond.
struct TRowsTarget {
  TNearness* Nearest;
  ptrdiff_t NearestStride;
  uint8_t* Line;
  ptrdiff_t LineStride;
  int32_t Columns;
};

// Rows First..Last of a triangle, row Y's run Runs[Y - First]: each pixel
// of the run that shows over the row's nearness keeps the greater nearness
// and takes Colour.
void PaintRows(const TDepthPlane& Plane, const TRowRun* Runs, int32_t First, int32_t Last,
               const TRowsTarget& Target, TFacetColour Colour);

// The same, one pixel at a time, touching no nearness past a run's end; the
// tests hold the wide way to it.
void PaintRowsPlainly(const TDepthPlane& Plane, const TRowRun* Runs, int32_t First, int32_t Last,
                      const TRowsTarget& Target, TFacetColour Colour);

}  // namespace veltrane
