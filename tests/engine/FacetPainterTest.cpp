// Passes painted from memory against the plain loop, which draws every
// facet of the sorted store from the farthest to the nearest. Large facets
// lie many times over each other, so that the passes are painted from the
// nearest facet and facets hidden in one pass are passed over in the next;
// depths are drawn from a handful of values, so that the quicksort reorders
// equal depths from one pass to the next and a facet hidden behind one of
// equal depth may come out in front of it later.
#include "engine/fast/FacetPainter.h"

#include <gtest/gtest.h>

#include <random>

#include "PictureChecks.h"
#include "engine/fast/Worker.h"
#include "reference/DrawFacet.h"

namespace veltrane {
namespace {

// A quadrilateral around a random centre, tilted at random so that facets
// differ in colour, with every corner inside the picture.
TFacet RandomFacetInThePicture(std::mt19937& Random) {
  std::uniform_real_distribution<double> Centre(-2, 2), Half(2, 5.5), Tilt(-0.2, 0.2),
      Jitter(-0.5, 0.5);
  const double X = Centre(Random), Y = Centre(Random), H = Half(Random);
  const double A = Tilt(Random), B = Tilt(Random);
  const double Dx[] = {-1, -1, 1, 1}, Dy[] = {-1, 1, 1, -1};
  TFacet F;
  for (int K = 0; K < 4; ++K) {
    const double Cx = X + Dx[K] * H + Jitter(Random);
    const double Cy = Y + Dy[K] * H + Jitter(Random);
    F.Corner[K] = {Cx, Cy, A * Cx + B * Cy};
  }
  F.Depth = static_cast<double>(Random() % 24);
  return F;
}

TEST(FacetPainter, PassesFromMemoryMatchThePlainLoop) {
  for (const unsigned Seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::mt19937 Random(Seed);
    TDraw3D Fast, Plain;
    testing::SetLitTopView(Fast);
    testing::SetLitTopView(Plain);
    const TFacetStorePtr Facets = MakeFacetStore();
    TFacetOrder Order;
    TCornerTable Corners;  // empty: every corner is projected on the spot
    TFacetPainter Painter;
    TWorker Worker;
    Painter.Start(Fast, /*KeepRuns=*/true);
    int32_t Count = 0;
    for (int Pass = 0; Pass < 16; ++Pass) {
      for (int New = 0; New < 12; ++New) {
        (*Facets)[Count] = RandomFacetInThePicture(Random);
        Order.Append((*Facets)[Count].Depth, Count);
        ++Count;
      }
      Order.Sort(0, Count - 1);
      ASSERT_TRUE(Painter.KeepNew(Fast, *Facets, Count, Corners));
      Painter.DrawPassSplit(Fast, *Facets, Order, Count, Corners, Worker);
      for (int32_t Position = Count - 1; Position >= 0; --Position)
        DrawFacet(Plain, (*Facets)[Order.FacetAt(Position)]);
      ASSERT_EQ(testing::DifferingPixels(Fast, Plain), 0) << "seed " << Seed << ", pass " << Pass;
      EXPECT_EQ(Fast.ColorR * 65536 + Fast.ColorG * 256 + Fast.ColorB,
                Plain.ColorR * 65536 + Plain.ColorG * 256 + Plain.ColorB);
    }
  }
}

}  // namespace
}  // namespace veltrane
