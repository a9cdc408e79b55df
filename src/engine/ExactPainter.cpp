/*
 * Draws passes of depth-tested triangles in three steps: prepare the facets that are new, list the
 * triangles up to the first facet that faults, and paint that list in bands on two threads. While
 * they paint, the threads only read the prepared facets and the list; they share the band counter,
 * and each writes its own lane and its own rows of the picture. A fault met while preparing is
 * held back until the painting is done. Start must come before the first pass, and again after
 * Release, which drops the shader.
 */
#include "engine/ExactPainter.h"

#include <algorithm>
#include <cstddef>

#include "common/FloatError.h"
#include "graph3d/DepthTest.h"

namespace veltrane {

void TExactPainter::Start(const TDraw3D& Draw3D) {
  shader_.emplace(Draw3D);
  prepared_.clear();
  prepared_before_ = 0;
  // The rows are sized by the width as it is now, so the picture must keep its width until the
  // next Start.
  for (TLane& lane : lanes_)
    lane.Nearest.resize(static_cast<size_t>(kBandRows) * Draw3D.Width());
}

void TExactPainter::Release() {
  shader_.reset();
  // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
  std::vector<TPrepared>().swap(prepared_);
  std::vector<TPainted>().swap(pass_);
  prepared_before_ = 0;
  for (TLane& lane : lanes_)
    std::vector<double>().swap(lane.Nearest);
}

bool TExactPainter::PrepareNew(const TDraw3D& Draw3D, const TFacetStore& Facets, int32_t Count,
                               TCornerTable& Corners) {
  if (prepared_.size() < static_cast<size_t>(Count)) prepared_.resize(Count);
  // The count moves on past a facet that faults, so each is tried here once per rendering. After a
  // pass with Count 100, one with Count 250 prepares only 100 to 249.
  for (; prepared_before_ < Count; ++prepared_before_) {
    try {
      PrepareOne(Draw3D, Facets[prepared_before_], prepared_before_, Corners);
    } catch (const EFloatError&) {
      // Noted in its stage; the pass that draws it raises the fault again.
    }
  }
  return std::all_of(prepared_.begin(), prepared_.begin() + Count,
                     [](const TPrepared& P) { return P.Stage == TStage::Done; });
}

// DrawFacet's steps in its order; the stage tells how far they came.
void TExactPainter::PrepareOne(const TDraw3D& Draw3D, const TFacet& F, int32_t Facet,
                               TCornerTable& Corners) {
  TPrepared& p = prepared_[Facet];
  // Back to stage Colour and triangles without rows, so that a fault in Shade leaves a record with
  // nothing to paint.
  p = TPrepared{};
  p.Colour = shader_->Shade(F);
  // The stage is set before the steps it names, so an exception leaves it at the one that failed.
  p.Stage = TStage::FirstCorners;
  const TCornerTable::TFacetCorners entries = Corners.FacetCorners(Facet);
  const TPixelPoint p0 = Corners.FacetPixel(entries, 0, F.Corner[0], Draw3D);
  const TPixelPoint p1 = Corners.FacetPixel(entries, 1, F.Corner[1], Draw3D);
  const TPixelPoint p2 = Corners.FacetPixel(entries, 2, F.Corner[2], Draw3D);
  SetTriangle(Draw3D, p.Triangle[0], p0, p1, p2, F, 0, 1, 2);
  p.Stage = TStage::LastCorner;
  const TPixelPoint p3 = Corners.FacetPixel(entries, 3, F.Corner[3], Draw3D);
  SetTriangle(Draw3D, p.Triangle[1], p2, p3, p0, F, 2, 3, 0);
  p.Stage = TStage::Done;
}

// The triangle of F's corners P, Q and R, whose pixels are A, B and C.
void TExactPainter::SetTriangle(const TDraw3D& Draw3D, TTriangle& T, TPixelPoint A, TPixelPoint B,
                                TPixelPoint C, const TFacet& F, int P, int Q, int R) {
  // A triangle that is not drawn keeps Top 0 and Bottom -1, which ListPass takes as nothing to
  // paint.
  if (!IsDrawable(Draw3D, A, B, C)) return;
  T.A = A;
  T.B = B;
  T.C = C;
  T.Plane = TDepthPlane(Draw3D, F.Corner[P], F.Corner[Q], F.Corner[R]);
  T.Top = std::min({A.y, B.y, C.y});
  T.Bottom = std::max({A.y, B.y, C.y});
}

// With Count 5 and corner 3 faulting at position 2, this lists the drawable triangles of positions
// 4 and 3, then the first of position 2, and returns 2.
int32_t TExactPainter::ListPass(const TFacetOrder& Order, int32_t Count) {
  pass_.clear();
  for (int32_t position = Count - 1; position >= 0; --position) {
    const int32_t facet = Order.FacetAt(position);
    const TPrepared& p = prepared_[facet];
    if (p.Stage == TStage::Colour || p.Stage == TStage::FirstCorners) return position;
    if (p.Triangle[0].Bottom >= p.Triangle[0].Top) pass_.push_back({facet, 0});
    if (p.Stage == TStage::LastCorner) return position;
    if (p.Triangle[1].Bottom >= p.Triangle[1].Top) pass_.push_back({facet, 1});
  }
  return -1;
}

void TExactPainter::DrawPass(TDraw3D& Draw3D, const TFacetStore& Facets, const TFacetOrder& Order,
                             int32_t Count, TCornerTable& Corners, TWorker& Worker) {
  PrepareNew(Draw3D, Facets, Count, Corners);
  const int32_t faulting = ListPass(Order, Count);
  next_.store(0, std::memory_order_relaxed);
  {
    TWorkerJob second(Worker, [&] { PaintBands(Draw3D, lanes_[1]); });
    PaintBands(Draw3D, lanes_[0]);
    // The worker's job refers to this call's arguments, and its bands must be painted before the
    // fault leaves.
    second.Wait();
  }
  // Set before the fault is raised, so that whoever catches it finds the fields as the partial
  // drawing left them.
  SetColourFields(Draw3D, Order, Count, faulting);
  if (faulting >= 0) {
    const int32_t facet = Order.FacetAt(faulting);
    PrepareOne(Draw3D, Facets[facet], facet, Corners);  // raises its fault
  }
}

// The fields hold the colour of the last facet shaded: the one whose
// drawing faults, unless its shading does.
void TExactPainter::SetColourFields(TDraw3D& Draw3D, const TFacetOrder& Order, int32_t Count,
                                    int32_t Faulting) const {
  // Positions count down, so the facet shaded before position 3 is at 4. If the farthest facet's
  // own shading faults, last reaches Count and the fields stay as they were.
  int32_t last = Faulting < 0 ? 0 : Faulting;
  if (Faulting >= 0 && prepared_[Order.FacetAt(Faulting)].Stage == TStage::Colour) ++last;
  if (last >= Count) return;
  const TFacetColour colour = prepared_[Order.FacetAt(last)].Colour;
  Draw3D.ColorR = colour.R;
  Draw3D.ColorG = colour.G;
  Draw3D.ColorB = colour.B;
}

void TExactPainter::PaintBands(TDraw3D& Draw3D, TLane& Lane) {
  const int32_t height = Draw3D.Height();
  for (;;) {
    // Each call hands out a different band: a height of 100 gives tops 0, 32, 64 and 96, the last
    // band having four rows.
    const int32_t top = next_.fetch_add(kBandRows, std::memory_order_relaxed);
    if (top >= height) return;
    PaintBand(Draw3D, Lane, top, std::min(height, top + kBandRows));
  }
}

// Rows Top..Bottom - 1: the triangles that reach them, in the pass's order.
void TExactPainter::PaintBand(TDraw3D& Draw3D, TLane& Lane, int32_t Top, int32_t Bottom) {
  // The lane still holds the nearness of its previous band, which would hide pixels of this one.
  std::fill_n(Lane.Nearest.begin(), static_cast<size_t>(Bottom - Top) * Draw3D.Width(),
              kNothingNear);
  for (const TPainted& painted : pass_) {
    const TPrepared& p = prepared_[painted.Facet];
    const TTriangle& t = p.Triangle[painted.Triangle];
    // The triangle's Bottom is its last row, the band's Bottom the row after its last: for band 32
    // to 64, rows 20 to 32 reach in and rows 64 to 70 do not.
    if (t.Bottom < Top || t.Top >= Bottom) continue;
    PaintTriangle(Draw3D, Lane, t, p.Colour, Top, Bottom);
  }
}

void TExactPainter::PaintTriangle(TDraw3D& Draw3D, TLane& Lane, const TTriangle& T,
                                  TFacetColour Colour, int32_t Top, int32_t Bottom) {
  // The whole triangle is traced in every band it reaches, and the loop then keeps to the rows
  // they share.
  Lane.Rows.Trace(T.A, T.B, T.C);
  const int32_t first = std::max(T.Top, Top);
  const int32_t last = std::min(T.Bottom, Bottom - 1);
  const size_t width = static_cast<size_t>(Draw3D.Width());
  for (int32_t y = first; y <= last; ++y) {
    const double start = T.Plane.RowStart(y);
    // Nearness rows count from the band's top: row 70 in the band from 64 is row 6.
    double* const nearest = Lane.Nearest.data() + static_cast<size_t>(y - Top) * width;
    uint8_t* const line = Draw3D.ScanLine(y);
    for (int32_t x = Lane.Rows.Left(y), right = Lane.Rows.Right(y); x <= right; ++x) {
      const double nearness = T.Plane.InRow(start, x);
      if (!ShowsOver(nearness, nearest[x])) continue;
      // Taking the larger value means the stored nearness never falls, even where the test lets
      // through a pixel that is not nearer.
      nearest[x] = std::max(nearest[x], nearness);
      uint8_t* const pixel = line + static_cast<size_t>(x) * 3;
      // The picture holds three bytes a pixel, in the order blue, green, red.
      pixel[0] = Colour.B;
      pixel[1] = Colour.G;
      pixel[2] = Colour.R;
    }
  }
}

}  // namespace veltrane
