// Rows traced from the edges against FillTriangle's marking: the same pixels
// for any triangle on an image that holds no marker pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "graph3d/Draw3D.h"
#include "graph3d/TriangleRows.h"

namespace veltrane {
namespace {

// Background of varied colours, none of them the marker (254, 254, 254).
void Texture(TDraw3D& Image, std::mt19937& Random) {
  std::uniform_int_distribution<int> byte(0, 253);
  for (int32_t y = 0; y < Image.Height(); ++y)
    for (int32_t x = 0; x < Image.Width() * 3; ++x)
      Image.ScanLine(y)[x] = static_cast<uint8_t>(byte(Random));
}

bool SamePixels(const TDraw3D& A, const TDraw3D& B) {
  return std::memcmp(A.Bits(), B.Bits(), static_cast<size_t>(A.BytesPerLine()) * A.Height()) == 0;
}

// A textured background, and two copies of it: one that FillTriangle marks,
// one that traced rows paint.
struct TImages {
  TImages() {
    for (TDraw3D* image : {&Background, &Marked, &Traced})
      image->SetImageSize(70, 50);
  }
  void Restart() {
    const size_t bytes = static_cast<size_t>(Background.BytesPerLine()) * Background.Height();
    std::memcpy(Marked.Bits(), Background.Bits(), bytes);
    std::memcpy(Traced.Bits(), Background.Bits(), bytes);
  }
  TDraw3D Background, Marked, Traced;
};

// Triangles of every shape: slivers, long edges, degenerate ones, and some
// with a corner one pixel outside the image (skipped by both).
// Both ways of tracing the edges: sixteen rows at a time (where the processor
// can) and the plain loop.
// NOLINTNEXTLINE(readability-identifier-naming): a fixture, named as its suite
class TriangleRows : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(EdgesTraced, TriangleRows, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "Wide" : "Plain";
                         });

TEST_P(TriangleRows, PaintTheRowsThatFillTriangleMarks) {
  std::mt19937 random(42);
  TImages images;
  TDraw3D &marked = images.Marked, &traced = images.Traced;
  TTriangleRows rows;
  rows.SetWideEdges(GetParam());
  for (const int spread : {1, 3, 10, 70}) {
    Texture(images.Background, random);
    std::uniform_int_distribution<int> centre(-1, 70), offset(-spread, spread);
    for (int trial = 0; trial < 2000; ++trial) {
      const int cx = centre(random), cy = centre(random) * 50 / 70;
      TPixelPoint p[3];
      for (auto& corner : p)
        corner = {cx + offset(random), cy + offset(random)};
      images.Restart();
      const uint8_t r = random() % 254, g = random() % 254, b = random() % 254;

      marked.FillTriangle(p[0], p[1], p[2], r, g, b);
      if (IsDrawable(traced, p[0], p[1], p[2])) {
        rows.Trace(p[0], p[1], p[2]);
        rows.Paint(traced, r, g, b);
      }
      ASSERT_TRUE(SamePixels(marked, traced))
          << "(" << p[0].x << "," << p[0].y << ") (" << p[1].x << "," << p[1].y << ") (" << p[2].x
          << "," << p[2].y << ")";
    }
  }
}

// Two triangles sharing an edge, as a facet paints them, against the rows
// traced for both at once. Quads of every shape: convex, folded, crossed,
// degenerate, with corners on the same row, and some partly outside.
TEST_P(TriangleRows, TraceBothTrianglesOfAQuadAtOnceWhereTheyFormOneRunPerRow) {
  std::mt19937 random(7);
  TImages images;
  TDraw3D &marked = images.Marked, &traced = images.Traced;
  TTriangleRows both, first, second;
  for (TTriangleRows* rows : {&both, &first, &second})
    rows->SetWideEdges(GetParam());
  int atOnce = 0, apart = 0;
  for (const int spread : {1, 2, 6, 20, 70}) {
    Texture(images.Background, random);
    std::uniform_int_distribution<int> centre(0, 69), offset(-spread, spread);
    for (int trial = 0; trial < 3000; ++trial) {
      const int cx = centre(random), cy = centre(random) * 50 / 70;
      TPixelPoint p[4];
      for (auto& corner : p)
        corner = {cx + offset(random), cy + offset(random)};
      images.Restart();
      const uint8_t r = random() % 254, g = random() % 254, b = random() % 254;

      marked.FillTriangle(p[0], p[1], p[2], r, g, b);
      marked.FillTriangle(p[2], p[3], p[0], r, g, b);
      const bool firstDrawn = IsDrawable(traced, p[0], p[1], p[2]);
      const bool secondDrawn = IsDrawable(traced, p[2], p[3], p[0]);
      if (firstDrawn && secondDrawn && both.TraceQuad(p[0], p[1], p[2], p[3])) {
        ++atOnce;
        both.Paint(traced, r, g, b);
      } else {
        apart += firstDrawn && secondDrawn;
        if (firstDrawn) first.Trace(p[0], p[1], p[2]);
        if (firstDrawn) first.Paint(traced, r, g, b);
        if (secondDrawn) second.Trace(p[2], p[3], p[0]);
        if (secondDrawn) second.Paint(traced, r, g, b);
      }
      ASSERT_TRUE(SamePixels(marked, traced))
          << "(" << p[0].x << "," << p[0].y << ") (" << p[1].x << "," << p[1].y << ") (" << p[2].x
          << "," << p[2].y << ") (" << p[3].x << "," << p[3].y << ")";
    }
  }
  EXPECT_GT(atOnce, 5000);
  EXPECT_GT(apart, 1000);
}

// Rows far longer than a facet's, over many sixteen-row chunks, and extents
// past what the wide tracer's division holds exactly (the plain loop takes
// those): the same ends in every row, both ways.
TEST(TriangleRowsWide, TraceTheRowsOfThePlainLoopOnLongEdges) {
  if (!TTriangleRows::CanTraceWideEdges()) GTEST_SKIP() << "no AVX-512 here";
  std::mt19937 random(2026);
  TTriangleRows wide, plain;
  plain.SetWideEdges(false);
  for (const int extent : {40, 600, 2047, 2100, 5000}) {
    std::uniform_int_distribution<int> coordinate(0, extent);
    for (int trial = 0; trial < 400; ++trial) {
      TPixelPoint p[4];
      for (auto& corner : p)
        corner = {coordinate(random), coordinate(random)};
      const bool quad = trial % 2 == 0;
      const bool wideQuad = quad && wide.TraceQuad(p[0], p[1], p[2], p[3]);
      const bool plainQuad = quad && plain.TraceQuad(p[0], p[1], p[2], p[3]);
      ASSERT_EQ(wideQuad, plainQuad);
      if (!wideQuad) {
        wide.Trace(p[0], p[1], p[2]);
        plain.Trace(p[0], p[1], p[2]);
      }
      ASSERT_EQ(wide.Top(), plain.Top());
      ASSERT_EQ(wide.Bottom(), plain.Bottom());
      for (int32_t y = wide.Top(); y <= wide.Bottom(); ++y) {
        ASSERT_EQ(wide.Left(y), plain.Left(y)) << "row " << y << ", extent " << extent;
        ASSERT_EQ(wide.Right(y), plain.Right(y)) << "row " << y << ", extent " << extent;
      }
    }
  }
}

TEST(TriangleRows, PaintRunWritesExactlyItsPixels) {
  for (int32_t pixels = 0; pixels <= 17; ++pixels) {
    std::vector<uint8_t> row(3 * 24, 0xAA);
    PaintRun(row.data() + 6, pixels, 1, 2, 3);
    for (int32_t i = 0; i < 24; ++i) {
      const bool inside = i >= 2 && i < 2 + pixels;
      const uint8_t expected[3] = {static_cast<uint8_t>(inside ? 3 : 0xAA),
                                   static_cast<uint8_t>(inside ? 2 : 0xAA),
                                   static_cast<uint8_t>(inside ? 1 : 0xAA)};
      ASSERT_EQ(std::memcmp(row.data() + 3 * i, expected, 3), 0)
          << pixels << " pixels, pixel " << i;
    }
  }
}

}  // namespace
}  // namespace veltrane
