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
  std::uniform_int_distribution<int> Byte(0, 253);
  for (int32_t Y = 0; Y < Image.Height(); ++Y)
    for (int32_t X = 0; X < Image.Width() * 3; ++X)
      Image.ScanLine(Y)[X] = static_cast<uint8_t>(Byte(Random));
}

bool SamePixels(const TDraw3D& A, const TDraw3D& B) {
  return std::memcmp(A.Bits(), B.Bits(), static_cast<size_t>(A.BytesPerLine()) * A.Height()) == 0;
}

// A textured background, and two copies of it: one that FillTriangle marks,
// one that traced rows paint.
struct TImages {
  TImages() {
    for (TDraw3D* Image : {&Background, &Marked, &Traced})
      Image->SetImageSize(70, 50);
  }
  void Restart() {
    const size_t Bytes = static_cast<size_t>(Background.BytesPerLine()) * Background.Height();
    std::memcpy(Marked.Bits(), Background.Bits(), Bytes);
    std::memcpy(Traced.Bits(), Background.Bits(), Bytes);
  }
  TDraw3D Background, Marked, Traced;
};

// Triangles of every shape: slivers, long edges, degenerate ones, and some
// with a corner one pixel outside the image (skipped by both).
// Both ways of tracing the edges: sixteen rows at a time (where the processor
// can) and the plain loop.
class TriangleRows : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(EdgesTraced, TriangleRows, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "Wide" : "Plain";
                         });

TEST_P(TriangleRows, PaintTheRowsThatFillTriangleMarks) {
  std::mt19937 Random(42);
  TImages Images;
  TDraw3D &Marked = Images.Marked, &Traced = Images.Traced;
  TTriangleRows Rows;
  Rows.SetWideEdges(GetParam());
  for (const int Spread : {1, 3, 10, 70}) {
    Texture(Images.Background, Random);
    std::uniform_int_distribution<int> Centre(-1, 70), Offset(-Spread, Spread);
    for (int Trial = 0; Trial < 2000; ++Trial) {
      const int Cx = Centre(Random), Cy = Centre(Random) * 50 / 70;
      TPixelPoint P[3];
      for (auto& Corner : P)
        Corner = {Cx + Offset(Random), Cy + Offset(Random)};
      Images.Restart();
      const uint8_t R = Random() % 254, G = Random() % 254, B = Random() % 254;

      Marked.FillTriangle(P[0], P[1], P[2], R, G, B);
      if (IsDrawable(Traced, P[0], P[1], P[2])) {
        Rows.Trace(P[0], P[1], P[2]);
        Rows.Paint(Traced, R, G, B);
      }
      ASSERT_TRUE(SamePixels(Marked, Traced))
          << "(" << P[0].x << "," << P[0].y << ") (" << P[1].x << "," << P[1].y << ") (" << P[2].x
          << "," << P[2].y << ")";
    }
  }
}

// Two triangles sharing an edge, as a facet paints them, against the rows
// traced for both at once. Quads of every shape: convex, folded, crossed,
// degenerate, with corners on the same row, and some partly outside.
TEST_P(TriangleRows, TraceBothTrianglesOfAQuadAtOnceWhereTheyFormOneRunPerRow) {
  std::mt19937 Random(7);
  TImages Images;
  TDraw3D &Marked = Images.Marked, &Traced = Images.Traced;
  TTriangleRows Both, First, Second;
  for (TTriangleRows* Rows : {&Both, &First, &Second})
    Rows->SetWideEdges(GetParam());
  int AtOnce = 0, Apart = 0;
  for (const int Spread : {1, 2, 6, 20, 70}) {
    Texture(Images.Background, Random);
    std::uniform_int_distribution<int> Centre(0, 69), Offset(-Spread, Spread);
    for (int Trial = 0; Trial < 3000; ++Trial) {
      const int Cx = Centre(Random), Cy = Centre(Random) * 50 / 70;
      TPixelPoint P[4];
      for (auto& Corner : P)
        Corner = {Cx + Offset(Random), Cy + Offset(Random)};
      Images.Restart();
      const uint8_t R = Random() % 254, G = Random() % 254, B = Random() % 254;

      Marked.FillTriangle(P[0], P[1], P[2], R, G, B);
      Marked.FillTriangle(P[2], P[3], P[0], R, G, B);
      const bool FirstDrawn = IsDrawable(Traced, P[0], P[1], P[2]);
      const bool SecondDrawn = IsDrawable(Traced, P[2], P[3], P[0]);
      if (FirstDrawn && SecondDrawn && Both.TraceQuad(P[0], P[1], P[2], P[3])) {
        ++AtOnce;
        Both.Paint(Traced, R, G, B);
      } else {
        Apart += FirstDrawn && SecondDrawn;
        if (FirstDrawn) First.Trace(P[0], P[1], P[2]);
        if (FirstDrawn) First.Paint(Traced, R, G, B);
        if (SecondDrawn) Second.Trace(P[2], P[3], P[0]);
        if (SecondDrawn) Second.Paint(Traced, R, G, B);
      }
      ASSERT_TRUE(SamePixels(Marked, Traced))
          << "(" << P[0].x << "," << P[0].y << ") (" << P[1].x << "," << P[1].y << ") (" << P[2].x
          << "," << P[2].y << ") (" << P[3].x << "," << P[3].y << ")";
    }
  }
  EXPECT_GT(AtOnce, 5000);
  EXPECT_GT(Apart, 1000);
}

// Rows far longer than a facet's, over many sixteen-row chunks, and extents
// past what the wide tracer's division holds exactly (the plain loop takes
// those): the same ends in every row, both ways.
TEST(TriangleRowsWide, TraceTheRowsOfThePlainLoopOnLongEdges) {
  if (!TTriangleRows::CanTraceWideEdges()) GTEST_SKIP() << "no AVX-512 here";
  std::mt19937 Random(2026);
  TTriangleRows Wide, Plain;
  Plain.SetWideEdges(false);
  for (const int Extent : {40, 600, 2047, 2100, 5000}) {
    std::uniform_int_distribution<int> Coordinate(0, Extent);
    for (int Trial = 0; Trial < 400; ++Trial) {
      TPixelPoint P[4];
      for (auto& Corner : P)
        Corner = {Coordinate(Random), Coordinate(Random)};
      const bool Quad = Trial % 2 == 0;
      const bool WideQuad = Quad && Wide.TraceQuad(P[0], P[1], P[2], P[3]);
      const bool PlainQuad = Quad && Plain.TraceQuad(P[0], P[1], P[2], P[3]);
      ASSERT_EQ(WideQuad, PlainQuad);
      if (!WideQuad) {
        Wide.Trace(P[0], P[1], P[2]);
        Plain.Trace(P[0], P[1], P[2]);
      }
      ASSERT_EQ(Wide.Top(), Plain.Top());
      ASSERT_EQ(Wide.Bottom(), Plain.Bottom());
      for (int32_t Y = Wide.Top(); Y <= Wide.Bottom(); ++Y) {
        ASSERT_EQ(Wide.Left(Y), Plain.Left(Y)) << "row " << Y << ", extent " << Extent;
        ASSERT_EQ(Wide.Right(Y), Plain.Right(Y)) << "row " << Y << ", extent " << Extent;
      }
    }
  }
}

TEST(TriangleRows, PaintRunWritesExactlyItsPixels) {
  for (int32_t Pixels = 0; Pixels <= 17; ++Pixels) {
    std::vector<uint8_t> Row(3 * 24, 0xAA);
    PaintRun(Row.data() + 6, Pixels, 1, 2, 3);
    for (int32_t i = 0; i < 24; ++i) {
      const bool Inside = i >= 2 && i < 2 + Pixels;
      const uint8_t Expected[3] = {static_cast<uint8_t>(Inside ? 3 : 0xAA),
                                   static_cast<uint8_t>(Inside ? 2 : 0xAA),
                                   static_cast<uint8_t>(Inside ? 1 : 0xAA)};
      ASSERT_EQ(std::memcmp(Row.data() + 3 * i, Expected, 3), 0)
          << Pixels << " pixels, pixel " << i;
    }
  }
}

}  // namespace
}  // namespace veltrane
