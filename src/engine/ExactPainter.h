// The drawing passes of a rendering with exact occlusion: the store drawn
// from the farthest facet to the nearest as TExactCanvas::DrawFacet draws
// it (reference/ExactDrawing.h), with the same pixels, colours and faults,
// on two threads.
//
// First each facet is prepared once per rendering, in the steps of
// DrawFacet: its colour, the pixels of corners 0, 1 and 2, the first
// triangle's rows and depth plane, the pixel of corner 3, the second
// triangle's. A step that faults is noted, and the preparing of that facet
// stops there. A facet's colour, pixels and planes depend only on its corners
// and the view, so a later pass of the same rendering takes them as they are.
//
// A pass then paints bands of rows, each thread taking the next band not yet
// taken: into its band, the triangles that reach it, in the pass's order,
// each pixel through the depth test against the lane's nearness of the band
// (graph3d/DepthTest.h). No two bands share a pixel, so every pixel ends as
// the plain loop leaves it. The first facet of the pass (farthest first)
// whose drawing faults ends it: the facets before it are painted, and its
// first triangle too when the fault is corner 3's, then its fault is raised
// by preparing it once more.
//
// The nearness rows exist only while a rendering with exact occlusion uses
// them: Release frees them.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/CornerTable.h"
#include "engine/FacetOrder.h"
#include "engine/FacetShader.h"
#include "engine/Facets.h"
#include "engine/Shading.h"
#include "engine/Worker.h"
#include "graph3d/DepthPlane.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Points.h"
#include "graph3d/TriangleRows.h"

namespace veltrane {

class TExactPainter {
 public:
  // Starts a rendering into Draw3D's raster with its eye and light as they
  // are now: nothing is prepared.
  void Start(const TDraw3D& Draw3D);
  // Frees what the passes use: the painter's renderings need none of it.
  void Release();

  // Prepares the facets of the store below Count not yet prepared. False
  // when the drawing of one of them faults.
  bool PrepareNew(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                  TCornerTable& Corners);
  // Draws positions Count - 1 down to 0 of Order, which name facets below
  // Count, over the picture as it stands, and leaves the colour fields as
  // the last facet drawn leaves them; raises the fault that ends the pass.
  void DrawPass(TDraw3D& Draw3D, const TFacetStore& Facets, const TFacetOrder& Order, int32_t Count,
                TCornerTable& Corners, TWorker& Worker);

  static constexpr int32_t kBandRows = 32;

 private:
  // How far the preparing of a facet came: the step that faulted, or all.
  enum class TStage : uint8_t { Colour, FirstCorners, LastCorner, Done };
  struct TTriangle {
    TPixelPoint A, B, C;
    TDepthPlane Plane;
    int32_t Top = 0, Bottom = -1;  // its rows; none when it is not drawn
  };
  struct TPrepared {
    TTriangle Triangle[2];
    TFacetColour Colour{};
    TStage Stage = TStage::Colour;
  };
  // A triangle of the pass, in the order painted.
  struct TPainted {
    int32_t Facet;
    int32_t Triangle;
  };
  // What one thread paints with, on cache lines of its own.
  struct alignas(64) TLane {
    TTriangleRows Rows;
    std::vector<double> Nearest;   // kBandRows rows of the picture's width
    std::vector<TPainted> Listed;  // the triangles that reach its band
  };

  void PrepareOne(const TDraw3D& Draw3D, const TFacet& F, int32_t Facet, TCornerTable& Corners);
  static void SetTriangle(const TDraw3D& Draw3D, TTriangle& T, TPixelPoint A, TPixelPoint B,
                          TPixelPoint C, const TFacet& F, int P, int Q, int R);
  // Lists the triangles of the pass; returns the position of the facet
  // whose drawing faults, or -1.
  int32_t ListPass(const TFacetOrder& Order, int32_t Count);
  void PaintBands(TDraw3D& Draw3D, TLane& Lane);
  void PaintBand(TDraw3D& Draw3D, TLane& Lane, int32_t Top, int32_t Bottom);
  void PaintTriangle(TDraw3D& Draw3D, TLane& Lane, const TTriangle& T, TFacetColour Colour,
                     int32_t Top, int32_t Bottom);
  void SetColourFields(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count,
                       int32_t Faulting) const;

  std::optional<TFacetShader> shader_;        // of the rendering's view
  std::vector<TPrepared> prepared_;           // by the facet's index in the store
  int32_t prepared_before_ = 0;               // every facet below this one is prepared
  std::vector<TPainted> pass_;                // the triangles of the pass, farthest first
  TLane lanes_[2];                            // lane 0 is the calling thread's
  alignas(64) std::atomic<int32_t> next_{0};  // the first row of the next band to take
};

}  // namespace veltrane
