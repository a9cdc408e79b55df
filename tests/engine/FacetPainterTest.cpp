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
  std::uniform_real_distribution<double> centre(-2, 2), half(2, 5.5), tilt(-0.2, 0.2),
      jitter(-0.5, 0.5);
  const double x = centre(Random), y = centre(Random), h = half(Random);
  const double a = tilt(Random), b = tilt(Random);
  const double dx[] = {-1, -1, 1, 1}, dy[] = {-1, 1, 1, -1};
  TFacet f;
  for (int k = 0; k < 4; ++k) {
    const double cx = x + dx[k] * h + jitter(Random);
    const double cy = y + dy[k] * h + jitter(Random);
    f.Corner[k] = {cx, cy, a * cx + b * cy};
  }
  f.Depth = static_cast<double>(Random() % 24);
  return f;
}

TEST(FacetPainter, PassesFromMemoryMatchThePlainLoop) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::mt19937 random(seed);
    TDraw3D fast, plain;
    testing::SetLitTopView(fast);
    testing::SetLitTopView(plain);
    const TFacetStorePtr facets = MakeFacetStore();
    TFacetOrder order;
    TCornerTable corners;  // empty: every corner is projected on the spot
    TFacetPainter painter;
    TWorker worker;
    painter.Start(fast, /*KeepRuns=*/true);
    int32_t count = 0;
    for (int pass = 0; pass < 16; ++pass) {
      for (int added = 0; added < 12; ++added) {
        (*facets)[count] = RandomFacetInThePicture(random);
        order.Append((*facets)[count].Depth, count);
        ++count;
      }
      order.Sort(0, count - 1);
      ASSERT_TRUE(painter.KeepNew(fast, *facets, count, corners));
      painter.DrawPassSplit(fast, *facets, order, count, corners, worker);
      for (int32_t position = count - 1; position >= 0; --position)
        DrawFacet(plain, (*facets)[order.FacetAt(position)]);
      ASSERT_EQ(testing::DifferingPixels(fast, plain), 0) << "seed " << seed << ", pass " << pass;
      EXPECT_EQ(fast.ColorR * 65536 + fast.ColorG * 256 + fast.ColorB,
                plain.ColorR * 65536 + plain.ColorG * 256 + plain.ColorB);
    }
  }
}

}  // namespace
}  // namespace veltrane
