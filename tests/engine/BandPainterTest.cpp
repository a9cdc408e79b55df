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
  std::uniform_real_distribution<double> Centre(-11, 11), Size(-4, 0.2), Tilt(-0.2, 0.2),
      Jitter(-0.3, 0.3);
  const double X = Centre(Random), Y = Centre(Random), H = std::pow(10.0, Size(Random));
  const double A = Tilt(Random), B = Tilt(Random);
  const double Dx[] = {-1, -1, 1, 1}, Dy[] = {-1, 1, 1, -1};
  TFacet F;
  for (int K = 0; K < 4; ++K) {
    const double Cx = X + Dx[K] * H * (1 + Jitter(Random));
    const double Cy = Y + Dy[K] * H * (1 + Jitter(Random));
    F.Corner[K] = {Cx, Cy, A * Cx + B * Cy};
  }
  F.Depth = static_cast<double>(Random() % 16);
  return F;
}

struct TScene {
  explicit TScene(int32_t Count, unsigned Seed) : Facets(MakeFacetStore()) {
    testing::SetLitTopView(Fast);
    testing::SetLitTopView(Plain);
    std::mt19937 Random(Seed);
    for (int32_t Facet = 0; Facet < Count; ++Facet) {
      (*Facets)[Facet] = RandomFacetOfAnySize(Random);
      Order.Append((*Facets)[Facet].Depth, Facet);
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
  for (const unsigned Seed : {1u, 2u, 3u, 4u}) {
    for (const int32_t Count : {1, 7, 300, 2000}) {
      TScene S(Count, Seed);
      S.Painter.SetWideRuns(Seed % 2 == 0);  // where the processor has them
      S.Painter.StartPreparing(S.Fast, *S.Facets, Count, S.Corners, S.Worker);
      S.Painter.Filed(Count / 2);
      S.Order.Sort(0, Count - 1);
      ASSERT_TRUE(S.Painter.FinishPreparing()) << "seed " << Seed << ", " << Count << " facets";
      S.Fast.ClearImage(1, 2, 3);   // the painter clears it again
      TFacetOrder Order = S.Order;  // the painter must not need it once started
      S.Painter.StartPainting(S.Fast, S.Order, {255, 255, 230});
      S.Order.Clear();
      S.Painter.FinishPainting();
      for (int32_t Position = Count - 1; Position >= 0; --Position)
        DrawFacet(S.Plain, (*S.Facets)[Order.FacetAt(Position)]);
      ASSERT_EQ(testing::DifferingPixels(S.Fast, S.Plain), 0)
          << "seed " << Seed << ", " << Count << " facets";
      EXPECT_EQ(S.Fast.ColorR * 65536 + S.Fast.ColorG * 256 + S.Fast.ColorB,
                S.Plain.ColorR * 65536 + S.Plain.ColorG * 256 + S.Plain.ColorB);
    }
  }
}

#ifdef VELTRANE_WIDE_RUNS
// Every run length at every offset, up to the last byte of the buffer:
// exactly the bytes that PaintRun writes, and no others.
VELTRANE_WIDE_TARGET void PaintWide(uint8_t* First, int32_t Pixels, TFacetColour Colour) {
  const TWideRun Paint(Colour);
  Paint(First, Pixels);
}

TEST(BandPainter, WideRunsWriteWhatPaintRunWrites) {
  if (!CanPaintWideRuns()) GTEST_SKIP() << "no byte-masked stores on this processor";
  constexpr int32_t kBytes = 3 * 100;
  for (int32_t Pixels = 1; Pixels <= 70; ++Pixels) {
    for (const int32_t First : {0, 1, 2, kBytes - 3 * Pixels}) {
      std::vector<uint8_t> Wide(kBytes, 7), Plain(kBytes, 7);
      PaintWide(Wide.data() + First, Pixels, {200, 100, 50});
      PaintRun(Plain.data() + First, Pixels, 200, 100, 50);
      ASSERT_EQ(Wide, Plain) << Pixels << " pixels from byte " << First;
    }
  }
}
#endif

// A fault must be raised by the plain drawing, at its facet and after the
// pixels before it; and facets that cover the picture many times over are
// painted quicker from the nearest. Either way nothing is painted here.
TEST(BandPainter, RefusesFaultsAndHeavyOverdraw) {
  TScene Faulting(500, 7);
  (*Faulting.Facets)[321].Corner[2] = {1e300, 0, 0};  // its pixel lies beyond 32 bits
  TScene Overdrawn(200, 8);
  for (int32_t Facet = 0; Facet < 200; ++Facet) {
    TFacet& F = (*Overdrawn.Facets)[Facet];
    F.Corner[0] = {-9, -9, 0};
    F.Corner[1] = {-9, 9, 0};
    F.Corner[2] = {9, 9, 0};
    F.Corner[3] = {9, -9, 0};
  }
  for (TScene* S : {&Faulting, &Overdrawn}) {
    S->Painter.StartPreparing(S->Fast, *S->Facets, S->Order.Count(), S->Corners, S->Worker);
    EXPECT_FALSE(S->Painter.FinishPreparing());
    EXPECT_EQ(testing::DifferingPixels(S->Fast, S->Plain), 0);
  }
}

}  // namespace
}  // namespace veltrane
