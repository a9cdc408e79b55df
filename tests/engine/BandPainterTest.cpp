// The picture painted in bands against the plain loop, which draws every
// facet of the sorted store from the farthest to the nearest. The facets are
// of every size from a pixel to a sixth of the picture across, so that many reach
// across band boundaries; some reach beyond the picture, so that one or
// both of their triangles are skipped; and depths are drawn from a handful
// of values, so that the order of equal depths decides many pixels.
#include "engine/fast/BandPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "PictureChecks.h"
#include "engine/fast/WideRun.h"
#include "engine/fast/Worker.h"
#include "reference/DrawFacet.h"

namespace veltrane {
namespace {

// A quadrilateral of random size around a random centre, tilted at random
// so that facets differ in colour; the picture shows -10..10 at the
// picture plane, and the centres reach a little beyond it.
TFacet RandomFacetOfAnySize(std::mt19937& Random) {
  std::uniform_real_distribution<double> centre(-11, 11), size(-4, 0.2), tilt(-0.2, 0.2),
      jitter(-0.3, 0.3);
  const double x = centre(Random), y = centre(Random), h = std::pow(10.0, size(Random));
  const double a = tilt(Random), b = tilt(Random);
  const double dx[] = {-1, -1, 1, 1}, dy[] = {-1, 1, 1, -1};
  TFacet f;
  for (int k = 0; k < 4; ++k) {
    const double cx = x + dx[k] * h * (1 + jitter(Random));
    const double cy = y + dy[k] * h * (1 + jitter(Random));
    f.Corner[k] = {cx, cy, a * cx + b * cy};
  }
  f.Depth = static_cast<double>(Random() % 16);
  return f;
}

struct TScene {
  explicit TScene(int32_t Count, unsigned Seed) : Facets(MakeFacetStore()) {
    testing::SetLitTopView(Fast);
    testing::SetLitTopView(Plain);
    std::mt19937 random(Seed);
    for (int32_t facet = 0; facet < Count; ++facet) {
      (*Facets)[facet] = RandomFacetOfAnySize(random);
      Order.Append((*Facets)[facet].Depth, facet);
    }
  }

  TDraw3D Fast, Plain;
  TFacetStorePtr Facets;
  TFacetOrder Order;
  TCornerTable Corners;  // empty: every corner is projected on the spot
  TBandPainter Painter;
  TWorker Worker;
};

TEST(BandPainter, PaintsWhatThePlainLoopPaints) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    for (const int32_t count : {1, 7, 300, 2000}) {
      TScene s(count, seed);
      s.Painter.SetWideRuns(seed % 2 == 0);  // where the processor has them
      s.Painter.StartPreparing(s.Fast, *s.Facets, count, s.Corners, s.Worker);
      s.Painter.Filed(count / 2);
      s.Order.Sort(0, count - 1);
      ASSERT_TRUE(s.Painter.FinishPreparing()) << "seed " << seed << ", " << count << " facets";
      s.Fast.ClearImage(1, 2, 3);   // the painter clears it again
      TFacetOrder order = s.Order;  // the painter must not need it once started
      s.Painter.StartPainting(s.Fast, s.Order, {255, 255, 230});
      s.Order.Clear();
      s.Painter.FinishPainting();
      for (int32_t position = count - 1; position >= 0; --position)
        DrawFacet(s.Plain, (*s.Facets)[order.FacetAt(position)]);
      ASSERT_EQ(testing::DifferingPixels(s.Fast, s.Plain), 0)
          << "seed " << seed << ", " << count << " facets";
      EXPECT_EQ(s.Fast.ColorR * 65536 + s.Fast.ColorG * 256 + s.Fast.ColorB,
                s.Plain.ColorR * 65536 + s.Plain.ColorG * 256 + s.Plain.ColorB);
    }
  }
}

#ifdef VELTRANE_WIDE_RUNS
// Every run length at every offset, up to the last byte of the buffer:
// exactly the bytes that PaintRun writes, and no others.
VELTRANE_WIDE_TARGET void PaintWide(uint8_t* First, int32_t Pixels, TFacetColour Colour) {
  const TWideRun paint(Colour);
  paint(First, Pixels);
}

TEST(BandPainter, WideRunsWriteWhatPaintRunWrites) {
  if (!CanPaintWideRuns()) GTEST_SKIP() << "no byte-masked stores on this processor";
  constexpr int32_t kBytes = 3 * 100;
  for (int32_t pixels = 1; pixels <= 70; ++pixels) {
    for (const int32_t first : {0, 1, 2, kBytes - 3 * pixels}) {
      std::vector<uint8_t> wide(kBytes, 7), plain(kBytes, 7);
      PaintWide(wide.data() + first, pixels, {200, 100, 50});
      PaintRun(plain.data() + first, pixels, 200, 100, 50);
      ASSERT_EQ(wide, plain) << pixels << " pixels from byte " << first;
    }
  }
}
#endif

// A fault must be raised by the plain drawing, at its facet and after the
// pixels before it; and facets that cover the picture many times over are
// painted quicker from the nearest. Either way nothing is painted here.
TEST(BandPainter, RefusesFaultsAndHeavyOverdraw) {
  TScene faulting(500, 7);
  (*faulting.Facets)[321].Corner[2] = {1e300, 0, 0};  // its pixel lies beyond 32 bits
  TScene overdrawn(200, 8);
  for (int32_t facet = 0; facet < 200; ++facet) {
    TFacet& f = (*overdrawn.Facets)[facet];
    f.Corner[0] = {-9, -9, 0};
    f.Corner[1] = {-9, 9, 0};
    f.Corner[2] = {9, 9, 0};
    f.Corner[3] = {9, -9, 0};
  }
  for (TScene* s : {&faulting, &overdrawn}) {
    s->Painter.StartPreparing(s->Fast, *s->Facets, s->Order.Count(), s->Corners, s->Worker);
    EXPECT_FALSE(s->Painter.FinishPreparing());
    EXPECT_EQ(testing::DifferingPixels(s->Fast, s->Plain), 0);
  }
}

}  // namespace
}  // namespace veltrane
