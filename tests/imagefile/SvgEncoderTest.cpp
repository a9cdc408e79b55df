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
    const std::string path = folder_.Path("picture.svg");
    WriteWholeFile(path, EncodeSvg(Picture));
    return path;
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
  TVectorPicture picture{40, 30, kWhite, {}};
  picture.Polygons.push_back(Quad({200, 0, 0}, 5, 5, 14, 14));
  picture.Polygons.push_back(Quad({0, 0, 200}, 10, 10, 20, 20));          // painted over the first
  picture.Polygons.push_back({{0, 100, 0}, 3, {30, 30, 30}, {2, 2, 2}});  // a single point
  const std::string path = Write(picture);
  EXPECT_TRUE(testing::IsWellFormedXml(path));
  const testing::TRgbRaster raster = testing::DrawSvg(path);
  ASSERT_EQ(raster.Width, 40);
  ASSERT_EQ(raster.Height, 30);
  const auto rgb = [&](int32_t X, int32_t Y) {
    const uint8_t* p = raster.Pixel(X, Y);
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
  };
  EXPECT_EQ(rgb(5, 5), "200,0,0");
  EXPECT_EQ(rgb(9, 14), "200,0,0");
  EXPECT_EQ(rgb(14, 9), "200,0,0");
  EXPECT_EQ(rgb(4, 10), "255,255,255");
  EXPECT_EQ(rgb(10, 4), "255,255,255");
  EXPECT_EQ(rgb(10, 10), "0,0,200");
  EXPECT_EQ(rgb(20, 20), "0,0,200");
  EXPECT_EQ(rgb(21, 15), "255,255,255");
  EXPECT_EQ(rgb(0, 29), "255,255,255");
  EXPECT_NE(rgb(30, 2), "255,255,255");  // the point shows, as the raster's pixel does
}

// A square of 19 x 19 pixels cut into triangles with shared edges, on a
// white background, every triangle with no red: any background that shows
// between them adds red to a pixel.
TEST_F(SvgEncoder, PolygonsSharingEdgesLeaveNoSeamAtAnyZoom) {
  constexpr int32_t kCells = 4;
  int32_t x[kCells + 1][kCells + 1], y[kCells + 1][kCells + 1];
  for (int32_t i = 0; i <= kCells; ++i) {
    for (int32_t j = 0; j <= kCells; ++j) {
      const bool inner = i > 0 && i < kCells && j > 0 && j < kCells;
      x[i][j] = 19 * i / kCells + (inner ? (i * 7 + j * 3) % 3 - 1 : 0);
      y[i][j] = 19 * j / kCells + (inner ? (i * 5 + j * 2) % 3 - 1 : 0);
    }
  }
  TVectorPicture picture{20, 20, kWhite, {}};
  for (int32_t i = 0; i < kCells; ++i) {
    for (int32_t j = 0; j < kCells; ++j) {
      const uint8_t shade = static_cast<uint8_t>(40 * i + 10 * j);
      picture.Polygons.push_back({{0, shade, 90},
                                  3,
                                  {x[i][j], x[i + 1][j], x[i + 1][j + 1]},
                                  {y[i][j], y[i + 1][j], y[i + 1][j + 1]}});
      picture.Polygons.push_back({{0, 90, shade},
                                  3,
                                  {x[i + 1][j + 1], x[i][j + 1], x[i][j]},
                                  {y[i + 1][j + 1], y[i][j + 1], y[i][j]}});
    }
  }
  const std::string path = Write(picture);
  for (const double zoom : {1.0, 2.5, 7.3, 16.0}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    const testing::TRgbRaster raster = testing::DrawSvg(path, zoom);
    ASSERT_EQ(raster.Width, static_cast<int32_t>(20 * zoom + 0.5));
    // The outermost pixel ring meets the round corners of the joins.
    const int32_t ring = static_cast<int32_t>(zoom) + 1;
    int32_t seams = 0;
    for (int32_t y0 = ring; y0 < raster.Height - ring; ++y0)
      for (int32_t x0 = ring; x0 < raster.Width - ring; ++x0)
        seams += raster.Pixel(x0, y0)[0] != 0;
    EXPECT_EQ(seams, 0);
  }
}

}  // namespace
}  // namespace veltrane
