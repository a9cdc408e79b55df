// The drawing loop of the renderings: the store drawn from the farthest
// facet to the nearest, with the pixels, colours and faults of DrawFacet,
// doing each facet's work once.
//
// The first time a facet is drawn in a rendering, its steps run in the order
// of DrawFacet: the colour (a fault leaves ColorR/G/B as they were), the
// colour fields, the pixels of corners 0, 1 and 2 (a fault leaves the image
// as it was), the first triangle, the pixel of corner 3 (a fault leaves the
// first triangle painted), the second triangle. A fault therefore ends the
// rendering at the same facet, at the same step and with the same partial
// picture as the plain loop. Corner pixels come from the corner table when
// the grid filled the facet, so a corner that four cells share is projected
// once. The rows are traced from the edges (TriangleRows.h) rather than
// marked.
//
// When asked to keep them, the painter remembers each facet's colour and the
// runs of pixels of its two triangles, so that drawing it again paints just
// those: nothing that the plain loop would do again can change, since a
// facet's colour and pixels depend only on its corners and the view of the
// rendering, and what succeeded once cannot fault the second time. Both
// triangles have the one colour, so painting the union of their rows once
// gives the same pixels as painting one after the other; the first time a
// facet is drawn, too, both are painted as one union once corner 3's pixel
// is known. A facet can also be
// kept before it is first drawn (KeepNew), which tells whether drawing it
// would fault without painting anything.
#pragma once

#include <cstdint>
#include <vector>

#include "controlpanel/CornerTable.h"
#include "controlpanel/DrawFacet.h"
#include "controlpanel/FacetOrder.h"
#include "controlpanel/Facets.h"
#include "graph3d/Draw3D.h"
#include "graph3d/TriangleRows.h"

namespace veltrane {

class TFacetPainter {
 public:
  // Starts a rendering that draws into Draw3D's raster: every facet is new.
  // KeepRuns asks to remember each facet drawn (the progressive rendering
  // draws every facet once per band that follows it).
  void Start(const TDraw3D& Draw3D, bool KeepRuns);

  // Draws the facets at positions Count - 1 down to 0 of the order, as the
  // plain loop calls DrawFacet from the last index of the sorted store to 0.
  void DrawPass(TDraw3D& Draw3D, const TFacetStore& Facets, const TFacetOrder& Order, int32_t Count,
                TCornerTable& Corners);

  bool KeepsRuns() const { return keep_runs_; }

  // Keeps, without painting, every facet of the store not yet kept, up to
  // index Count - 1. Stops and returns false at the first whose shading or
  // corner pixels fault: that facet is left for DrawPass, whose drawing of it
  // raises the same fault. Only when KeepsRuns().
  bool KeepNew(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
               TCornerTable& Corners);

 private:
  // A run of pixels in one row: its first byte in the raster and its length.
  struct TRun {
    uint32_t Start;
    uint32_t Pixels;
  };
  struct TKept {
    uint32_t FirstRun = 0;
    uint32_t Runs = 0;
    TFacetColour Colour{};
    bool Ready = false;
  };

  void DrawFirstTime(TDraw3D& Draw3D, const TFacet& F, int32_t Facet, TCornerTable& Corners);
  void KeepOne(const TDraw3D& Draw3D, const TFacet& F, int32_t Facet, TCornerTable& Corners);
  void DrawAgain(TDraw3D& Draw3D, const TKept& Kept) const;
  // Calls Run(Y, Left, Right) for the union of the traced triangles' rows.
  template <class TRunSink>
  void ForEachRun(bool FirstDrawn, bool SecondDrawn, TRunSink&& Run) const;
  void Keep(const TDraw3D& Draw3D, int32_t Facet, TFacetColour Colour, bool FirstDrawn,
            bool SecondDrawn);
  void KeepRun(const TDraw3D& Draw3D, int32_t Y, int32_t Left, int32_t Right);

  bool keep_runs_ = false;
  std::vector<TKept> kept_;  // by the facet's index in the store as filled
  int32_t kept_before_ = 0;  // KeepNew has kept every facet below this index
  std::vector<TRun> runs_;
  TTriangleRows first_;   // the rows of triangle (0, 1, 2)
  TTriangleRows second_;  // the rows of triangle (2, 3, 0)
};

}  // namespace veltrane
