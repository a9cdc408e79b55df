// The SVG picture of a rendering against its raster picture: drawn by an
// independent renderer (rsvg-convert) at the picture's size, nearly every
// pixel is the raster's, on the surfaces of the formula guide, with
// triangles off the picture, where a fault ends the drawing or the fill, and
// after the progressive rendering.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "common/FloatError.h"
#include "engine/Plotter.h"
#include "imagefile/WholeFile.h"
#include "output/PictureExport.h"
#include "output/PictureSize.h"
#include "support/SvgRaster.h"
#include "support/TempFolder.h"

namespace veltrane {
namespace {

// One picture to compare: its size, the panel's texts and the way it is rendered. What a case
// leaves out keeps its default, so {} stands for the initial panel, and only the last case asks
// for the progressive rendering.
struct TSvgCase {
  const char* Name;
  int32_t Width, Height;
  TPanelState Panel;
  bool Progressive = false;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the type; without it a failing case is printed as raw bytes.
void PrintTo(const TSvgCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

const TSvgCase kSvgCases[] = {
    {"default surface", 600, 600, {}},
    {"torus, wide",
     800,
     450,
     {.EditR1 = "-3.14",
      .EditR2 = "3.14",
      .EditS1 = "-3.14",
      .EditS2 = "3.14",
      .EditRovX = "(6+2*cos(s))*sin(r)",
      .EditRovY = "(6+2*cos(s))*cos(r)",
      .EditRovZ = "2*sin(s)"}},
    {"saddle, front and back",
     600,
     600,
     {.EditR1 = "-5",
      .EditR2 = "5",
      .EditS1 = "-5",
      .EditS2 = "5",
      .EditRovX = "r",
      .EditRovY = "s",
      .EditRovZ = "(r*r-s*s)/8"}},
    {"Moebius strip, odd size",
     333,
     517,
     {.EditR1 = "0",
      .EditR2 = "6.28",
      .EditS1 = "-2.5",
      .EditS2 = "2.5",
      .EditRovX = "(6+s*cos(r/2))*cos(r)",
      .EditRovY = "(6+s*cos(r/2))*sin(r)",
      .EditRovZ = "s*sin(r/2)",
      .SpinEditBeta = "40"}},
    {"small window: triangles off the picture",
     600,
     600,
     {.EditX1 = "-3", .EditX2 = "3", .EditY1 = "-3", .EditY2 = "3"}},
    {"a corner at the eye, in the middle of the drawing",
     600,
     600,
     {.EditR1 = "-1",
      .EditR2 = "1.5",
      .EditRovX = "31.395422688855831+r*s",
      .EditRovY = "18.126155740733001+r*cos(s)",
      .EditRovZ = "16.904730469627978+r"}},
    {"evaluator overflow: no drawing", 600, 600, {.EditRovZ = "10^(100*r)"}},
    {"default surface, progressive", 500, 400, {}, true},
};

class SvgPictures : public ::testing::TestWithParam<TSvgCase> {
 protected:
  // A fatal failure here skips the test body, so no picture is written to a folder that was not
  // made.
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }
  std::string Path(const char* Name) const { return folder_.Path(Name); }

 private:
  testing::TTempFolder folder_;
};

TEST_P(SvgPictures, DrawsLikeTheRasterPicture) {
  const TSvgCase& svgCase = GetParam();
  TPlotter plotter;
  // The same request sizes the plotter, drives the rendering and encodes the result, so the three
  // steps work from one size and format.
  const TPictureRequest request{.Width = svgCase.Width,
                                .Height = svgCase.Height,
                                .Format = TImageFormat::Svg,
                                .Progressive = svgCase.Progressive};
  SizeForRequest(plotter.Draw3D, request);
  TNullHost host;
  try {
    RenderForRequest(plotter, svgCase.Panel, request, host);
  } catch (const EFloatError&) {
    // The picture as the error left it is the one to compare with.
  }
  WriteWholeFile(Path("picture.svg"), EncodePicture(plotter, request));
  EXPECT_TRUE(testing::IsWellFormedXml(Path("picture.svg")));
  const testing::TRgbRaster drawn = testing::DrawSvg(Path("picture.svg"));
  // The loop below reads the drawn raster at the case's coordinates, so a wrong size has to end
  // the test before it.
  ASSERT_EQ(drawn.Width, svgCase.Width);
  ASSERT_EQ(drawn.Height, svgCase.Height);
  int64_t equal = 0;
  for (int32_t y = 0; y < svgCase.Height; ++y) {
    for (int32_t x = 0; x < svgCase.Width; ++x) {
      // The plotter's raster holds three bytes a pixel in the order blue, green, red and the drawn
      // one red, green, blue, hence the crossed indices.
      const uint8_t* raster = plotter.Draw3D.ScanLine(y) + 3 * x;
      const uint8_t* vector = drawn.Pixel(x, y);
      equal += raster[2] == vector[0] && raster[1] == vector[1] && raster[0] == vector[2];
    }
  }
  const int64_t pixels = int64_t{svgCase.Width} * svgCase.Height;
  // At least 97 of 100 pixels must match in all three channels, compared in whole numbers: 333 x
  // 517 is 172,161 pixels, of which 166,997 have to be equal.
  EXPECT_GE(equal * 100, pixels * 97) << equal << " of " << pixels << " pixels equal";
  RecordProperty("EqualPerMille", static_cast<int>(equal * 1000 / pixels));
}

// A test name may hold only letters, digits and underscores, so "torus, wide" becomes torus__wide;
// names that differ only in punctuation would clash. The cast keeps std::isalnum defined for bytes
// above 127.
INSTANTIATE_TEST_SUITE_P(Engine, SvgPictures, ::testing::ValuesIn(kSvgCases), [](const auto& Info) {
  std::string Name;
  for (const char C : std::string(Info.param.Name))
    Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
  return Name;
});

}  // namespace
}  // namespace veltrane
