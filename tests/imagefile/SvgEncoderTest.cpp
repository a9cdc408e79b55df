// The SVG of a picture of polygons, drawn by an independent renderer: where
// its pixels fall, and that polygons sharing edges leave no seam at any zoom.
#include <gtest/gtest.h>

#include <string>

#include "imagefile/VectorPicture.h"
#include "imagefile/WholeFile.h"
#include "support/SvgRaster.h"
#include "support/TempFolder.h"

namespace veltrane {
namespace {

class SvgEncoder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  std::string Write(const TVectorPicture& Picture) {
    const std::string Path = folder_.Path("picture.svg");
    WriteWholeFile(Path, EncodeSvg(Picture));
    return Path;
  }

 private:
  testing::TTempFolder folder_;
};

constexpr TRgbColour kWhite{255, 255, 255};

TVectorPolygon Quad(TRgbColour Colour, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return {Colour, 4, {Left, Right, Right, Left}, {Top, Top, Bottom, Bottom}};
}

// The corners stand at the pixels' centres and the stroke adds half a pixel
// all round: a polygon covers its corner pixels whole, and no more.
TEST_F(SvgEncoder, APolygonCoversThePixelsBetweenItsCornersInclusive) {
  TVectorPicture Picture{40, 30, kWhite, {}};
  Picture.Polygons.push_back(Quad({200, 0, 0}, 5, 5, 14, 14));
  Picture.Polygons.push_back(Quad({0, 0, 200}, 10, 10, 20, 20));          // painted over the first
  Picture.Polygons.push_back({{0, 100, 0}, 3, {30, 30, 30}, {2, 2, 2}});  // a single point
  const std::string Path = Write(Picture);
  EXPECT_TRUE(testing::IsWellFormedXml(Path));
  const testing::TRgbRaster Raster = testing::DrawSvg(Path);
  ASSERT_EQ(Raster.Width, 40);
  ASSERT_EQ(Raster.Height, 30);
  const auto Rgb = [&](int32_t X, int32_t Y) {
    const uint8_t* P = Raster.Pixel(X, Y);
    return std::to_string(P[0]) + "," + std::to_string(P[1]) + "," + std::to_string(P[2]);
  };
  EXPECT_EQ(Rgb(5, 5), "200,0,0");
  EXPECT_EQ(Rgb(9, 14), "200,0,0");
  EXPECT_EQ(Rgb(14, 9), "200,0,0");
  EXPECT_EQ(Rgb(4, 10), "255,255,255");
  EXPECT_EQ(Rgb(10, 4), "255,255,255");
  EXPECT_EQ(Rgb(10, 10), "0,0,200");
  EXPECT_EQ(Rgb(20, 20), "0,0,200");
  EXPECT_EQ(Rgb(21, 15), "255,255,255");
  EXPECT_EQ(Rgb(0, 29), "255,255,255");
  EXPECT_NE(Rgb(30, 2), "255,255,255");  // the point shows, as the raster's pixel does
}

// A square of 19 x 19 pixels cut into triangles with shared edges, on a
// white background, every triangle with no red: any background that shows
// between them adds red to a pixel.
TEST_F(SvgEncoder, PolygonsSharingEdgesLeaveNoSeamAtAnyZoom) {
  constexpr int32_t kCells = 4;
  int32_t X[kCells + 1][kCells + 1], Y[kCells + 1][kCells + 1];
  for (int32_t I = 0; I <= kCells; ++I) {
    for (int32_t J = 0; J <= kCells; ++J) {
      const bool Inner = I > 0 && I < kCells && J > 0 && J < kCells;
      X[I][J] = 19 * I / kCells + (Inner ? (I * 7 + J * 3) % 3 - 1 : 0);
      Y[I][J] = 19 * J / kCells + (Inner ? (I * 5 + J * 2) % 3 - 1 : 0);
    }
  }
  TVectorPicture Picture{20, 20, kWhite, {}};
  for (int32_t I = 0; I < kCells; ++I) {
    for (int32_t J = 0; J < kCells; ++J) {
      const uint8_t Shade = static_cast<uint8_t>(40 * I + 10 * J);
      Picture.Polygons.push_back({{0, Shade, 90},
                                  3,
                                  {X[I][J], X[I + 1][J], X[I + 1][J + 1]},
                                  {Y[I][J], Y[I + 1][J], Y[I + 1][J + 1]}});
      Picture.Polygons.push_back({{0, 90, Shade},
                                  3,
                                  {X[I + 1][J + 1], X[I][J + 1], X[I][J]},
                                  {Y[I + 1][J + 1], Y[I][J + 1], Y[I][J]}});
    }
  }
  const std::string Path = Write(Picture);
  for (const double Zoom : {1.0, 2.5, 7.3, 16.0}) {
    SCOPED_TRACE("zoom " + std::to_string(Zoom));
    const testing::TRgbRaster Raster = testing::DrawSvg(Path, Zoom);
    ASSERT_EQ(Raster.Width, static_cast<int32_t>(20 * Zoom + 0.5));
    // The outermost pixel ring meets the round corners of the joins.
    const int32_t Ring = static_cast<int32_t>(Zoom) + 1;
    int32_t Seams = 0;
    for (int32_t Y0 = Ring; Y0 < Raster.Height - Ring; ++Y0)
      for (int32_t X0 = Ring; X0 < Raster.Width - Ring; ++X0)
        Seams += Raster.Pixel(X0, Y0)[0] != 0;
    EXPECT_EQ(Seams, 0);
  }
}

}  // namespace
}  // namespace veltrane
