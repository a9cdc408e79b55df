// The painter of exact occlusion (TOcclusion::Exact): the store drawn from
// the farthest facet to the nearest as TExactCanvas::DrawFacet draws it
// (reference/ExactDrawing.h), with the same pixels, colours and faults, on
// two threads, every pass the same way.
//
// First each facet is prepared once per rendering, in the steps of
// DrawFacet: its colour, the pixels of corners 0, 1 and 2, the first
// triangle's rows and depth plane, the pixel of corner 3, the second
// triangle's. A step that faults is noted, and the preparing of that facet
// stops there. A facet's colour, pixels, rows and planes depend only on its
// corners and the view, so a later pass of the same rendering takes them as
// they are; a plane is made from the sight points that the corner table
// keeps with the corners' pixels, where it keeps them. The whole surface
// prepares its facets beside its fill (Painter.h), the worker from the
// front, this thread from the back once all are filed; a facet whose
// preparing faults is noted, and the pass that draws it raises the fault.
//
// A pass is listed by both threads, each taking half of the order's
// positions, then painted in bands of rows, each thread taking the next band
// not yet taken: into its band, the triangles that reach it, in the pass's
// order, each pixel through the depth test against the lane's nearness of
// the band (graph3d/Nearness.h), the lane keeping the colour it shows; then
// the band's rows of the picture are written once, from left to right
// (BandNearness.h). No two bands share a pixel, so every pixel ends as the
// plain loop leaves it. A band's nearnesses and colours fit in a core's
// cache, whatever the picture's size. The first facet of the pass (farthest
// first) whose drawing faults ends it: the facets before it are painted, and
// its first triangle too when the fault is corner 3's, then its fault is
// raised by preparing it once more.
//
// The lanes' rows and the kept rows of the triangles exist only while a
// rendering with exact occlusion uses them: Release frees them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/CornerTable.h"
#include "engine/FacetOrder.h"
#include "engine/FacetShader.h"
#include "engine/Facets.h"
#include "engine/Shading.h"
#include "engine/fast/BandDealer.h"
#include "engine/fast/BandNearness.h"
#include "engine/fast/Painter.h"
#include "engine/fast/PreparingSession.h"
#include "engine/fast/Worker.h"
#include "graph3d/DepthPlane.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Nearness.h"
#include "graph3d/Points.h"
#include "graph3d/TriangleRows.h"

namespace veltrane {

class TExactPainter final : public IPainter {
 public:
  // The corner table keeps the sight points of the corners it projects.
  void Start(const TPaintContext& Context) override;
  // Frees what the passes use: the painter's order needs none of it.
  void Release() override;

  void StartPreparing(int32_t Count) override;
  void Filed(int32_t N) override { preparing_.Claims.Named(N); }
  void FinishPreparing() override;
  void AbandonPreparing() override;

  bool PrepareNew(int32_t Count) override;
  // Beside runs once the pass is listed, while the worker paints.
  void PaintPass(int32_t Count, const TFacetColour* Background,
                 const std::function<void()>& Beside) override;

 private:
  // How far the preparing of a facet came: the step that faulted, or all.
  enum class TStage : uint8_t { Colour, FirstCorners, LastCorner, Done };
  struct TTriangle {
    TDepthPlane Plane;
    int32_t Top = 0, Bottom = -1;  // its rows; none when it is not drawn
    int32_t Left = 0, Right = -1;  // the columns its runs keep within
    // Where its runs lie, row Top first: in preparers_[Preparer].Runs, from
    // First.
    int32_t First = 0;
    int32_t Preparer = 0;
  };
  struct TPrepared {
    TTriangle Triangle[2];
    TFacetColour Colour{};
    TStage Stage = TStage::Colour;
  };
  // A triangle of the pass, in the order painted.
  struct TPainted {
    TTriangle Triangle;
    TFacetColour Colour;
    int32_t FirstBand, LastBand;  // the bands it reaches
  };
  // What one thread paints with, on cache lines of its own.
  struct alignas(64) TLane {
    // band_rows_ rows of the picture's width each, and the wide test's
    // padding
    std::vector<TNearness> Nearest;
    std::vector<TPackedColour> Colours;
  };

  // What a facet's preparing knows of its corners: the pixels found so
  // far, and the sight points found when a drawn triangle needs them.
  struct TCorners {
    const TCornerTable* Table = nullptr;  // which keeps the sight points of its entries
    TCornerTable::TFacetCorners Entries{};
    TPixelPoint Pixel[4];
    TSightPoint Sight[4];
    bool Sighted[4] = {};
  };
  // Preparer 0 is the calling thread, 1 the worker: each traces into runs
  // of its own.
  void PrepareOne(const TDraw3D& Draw3D, const TFacet& F, int32_t Facet, TCornerTable& Corners,
                  int32_t Preparer = 0);
  void PrepareChunks(bool Front);
  // PrepareNew without looking for faults: the pass finds them as it lists.
  void PrepareRest(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                   TCornerTable& Corners);
  // The triangle of corners P, Q and R of a facet, its rows traced once.
  void SetTriangle(const TDraw3D& Draw3D, TTriangle& T, const TFacet& F, TCorners& Known,
                   const int (&Corner)[3], int32_t Preparer);
  // The triangles of a run of the order's positions, as one thread lists
  // them: parts_[0] holds the farther half of the positions, parts_[1] the
  // nearer.
  struct TPart {
    std::vector<TPainted> Pass;  // in the pass's order, farthest first
    // The triangles that reach band b: positions List[First[b]] to
    // List[First[b + 1] - 1] of Pass, in its order.
    std::vector<int32_t> First;
    std::vector<int32_t> List;
    std::vector<int32_t> Next;  // where ListBands puts the next of each band
    // The columns that they reach, Left[b] to Right[b].
    std::vector<int32_t> Left;
    std::vector<int32_t> Right;
    int32_t Faulting = -1;  // the position of the facet whose drawing faults
  };
  // Lists into Part the triangles of positions To - 1 down to From of
  // Order, up to the first facet whose drawing faults, and for each band of
  // a picture Height rows high, those that reach it.
  void ListPart(TPart& Part, const TFacetOrder& Order, int32_t From, int32_t To,
                int32_t Height) const;
  static void ListBands(TPart& Part);
  // The parts that the pass paints: the second only when no facet of the
  // first faults.
  int32_t PartsPainted() const { return parts_[0].Faulting >= 0 ? 1 : 2; }
  // Band Band's triangles of Part, into the lane's rows Top..Bottom - 1.
  void PaintPart(TLane& Lane, const TPart& Part, int32_t Band, int32_t Top, int32_t Bottom) const;
  void PaintBands(TDraw3D& Draw3D, TLane& Lane, const TFacetColour* Background);
  void PaintBand(TDraw3D& Draw3D, TLane& Lane, int32_t Band, int32_t Top, int32_t Bottom,
                 const TFacetColour* Background);
  void PaintTriangle(TLane& Lane, const TTriangle& T, TFacetColour Colour, int32_t Top,
                     int32_t Bottom) const;
  // The lane's buffers from row Row of its band on.
  TBandRows BandRows(TLane& Lane, int32_t Row) const {
    const ptrdiff_t at = static_cast<ptrdiff_t>(Row) * width_;
    return {
        .Nearest = Lane.Nearest.data() + at, .Colours = Lane.Colours.data() + at, .Stride = width_};
  }
  // Row Top's run of T, and those of the rows below it.
  const TRowRun* RunsOf(const TTriangle& T) const {
    return preparers_[T.Preparer].Runs.data() + T.First;
  }
  void SetColourFields(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count,
                       int32_t Faulting) const;

  std::optional<TFacetShader> shader_;  // of the rendering's view
  std::vector<TPrepared> prepared_;     // by the facet's index in the store
  int32_t prepared_before_ = 0;         // every facet below this one is prepared
  // The triangles' runs, as each preparer traced them, on cache lines of
  // its own: a triangle that reaches several bands is traced once per
  // rendering.
  struct alignas(64) TPreparer {
    TTriangleRows Tracer;
    std::vector<TRowRun> Runs;
    size_t Used = 0;  // the runs of this rendering, from the first
  };
  TPreparer preparers_[2];
  TPart parts_[2];
  TLane lanes_[2];  // lane 0 is the calling thread's
  int32_t band_rows_ = 0;
  bool wide_ = true;  // the depth test eight pixels at a time where it can
  TPaintContext context_;
  ptrdiff_t width_ = 0;          // of the picture, and of a band's rows
  TPreparingSession preparing_;  // beside the fill, from its start to its finish
  TBandDealer bands_;
};

}  // namespace veltrane
