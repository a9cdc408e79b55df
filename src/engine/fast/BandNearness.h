// A band's nearness and colour rows: the depth test of a triangle's rows
// into them (graph3d/Nearness.h), and the pass that then puts the pixels it
// let through into the picture, eight pixels at a time on processors with
// AVX2, one at a time elsewhere: the same operations in the same order on
// every pixel, so the same bits. The file is named for the buffers that
// all of it reads and writes.
//
// A band of rows is painted in two steps. The triangles that reach it keep,
// for each pixel, the nearness and the colour of the one it shows so far, in
// buffers of the band's own that stay in a core's cache whatever the
// picture's size. Then the band's rows of the picture are written once, in
// order from left to right, and its nearness set back to nothing, ready for
// the next band (ResolveRows).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Constants.h"
#include "graph3d/DepthPlane.h"
#include "graph3d/Nearness.h"

namespace veltrane {

// The nearnesses and colours that the wide test reads, and writes back
// unchanged, past a run's last pixel: a band's buffers need this many more
// after their last row.
inline constexpr int32_t kNearnessPadding = 7;

// A colour as the band keeps it: blue, green and red in the low three bytes,
// as the picture stores them.
using TPackedColour = uint32_t;

inline TPackedColour Packed(TFacetColour Colour) {
  return TPackedColour{Colour.B} | TPackedColour{Colour.G} << 8U | TPackedColour{Colour.R} << 16U;
}

// A triangle's run in a row: the columns that the fill paints.
struct TRowRun {
  int32_t Left, Right;
};

// A band's buffers from one of its rows on: that row's nearness and colour
// by column at Nearest and Colours, each row after it Stride further.
struct TBandRows {
  TNearness* Nearest;
  TPackedColour* Colours;
  ptrdiff_t Stride;
};

// Rows First..Last of a triangle, row Y's run Runs[Y - First]: each pixel
// of the run that shows over the row's nearness keeps the greater nearness
// and takes Colour. Wide takes eight pixels at a time where the processor
// has AVX2; its caller decides, so that the tests hold the renderings to
// the plain loops too, as every processor without AVX2 runs them.
void PaintRows(const TDepthPlane& Plane, const TRowRun* Runs, int32_t First, int32_t Last,
               const TBandRows& Band, TFacetColour Colour, bool Wide);

// The same, one pixel at a time, touching nothing past a run's end; the
// tests hold the wide way to it.
void PaintRowsPlainly(const TDepthPlane& Plane, const TRowRun* Runs, int32_t First, int32_t Last,
                      const TBandRows& Band, TFacetColour Colour);

// Where a band's rows lie in the picture: the first at Line, each row after
// it LineStride further, Columns pixels (blue, green, red) to a row. Stream
// asks for stores that go around the caches, for a picture too large for
// them that nothing reads before the rendering ends.
struct TPictureRows {
  uint8_t* Line;
  ptrdiff_t LineStride;
  int32_t Columns;
  bool Stream = false;
};

// Ends a band of Rows rows whose triangles reach columns Left..Right (none
// when Left > Right), and whose nearness is nothing beyond them: each
// pixel there that a triangle reached takes the colour kept for it, and
// every nearness there is nothing again. Given a Background, the rows are
// written whole, every other pixel taking it; without one, the pixels that
// no triangle reached keep what they hold. A triangle's nearness is never
// nothing (DepthPlane.h holds it within kWidestRowStart), so the pixels
// that keep nothing are exactly those no triangle reached. Wide as for
// PaintRows.
void ResolveRows(int32_t Rows, int32_t Left, int32_t Right, const TBandRows& Band,
                 const TPictureRows& Picture, const TFacetColour* Background, bool Wide);

// The same, one pixel at a time; the tests hold the wide way to it.
void ResolveRowsPlainly(int32_t Rows, int32_t Left, int32_t Right, const TBandRows& Band,
                        const TPictureRows& Picture, const TFacetColour* Background);

}  // namespace veltrane
