// veltrane-render's picture options run as a process: --size, --antialias
// and --occlusion give exactly the engine's pictures, SVG output, and the
// sizes and combinations refused, with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Plotter.h"
#include "engine/ReadPanel.h"
#include "imagefile/BoxFilter.h"
#include "imagefile/ImageEncoders.h"
#include "output/PictureSize.h"
#include "output/RasterImage.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace veltrane {
namespace {

class PictureOptions : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  std::string Out(const std::string& Name) const { return folder_.Path(Name); }

  // The tool's exit status and standard error; Prefix goes before the
  // command (a limit on the process's memory, say).
  testing::TCommandRun Render(const std::string& Arguments, const std::string& Prefix = "") {
    return testing::RunCommand(Prefix + VELTRANE_RENDER_EXE " " + Arguments + " 2>&1 >/dev/null");
  }

  static std::string ReadFile(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  bool FolderIsEmpty() const { return folder_.IsEmpty(); }

 private:
  testing::TTempFolder folder_;
};

// The default panel rendered at Width x Height times Scale, its top edge
// derived for a view of Width x Height, as the tool does.
void EngineRendering(int32_t Width, int32_t Height, int32_t Scale, TPlotter& Plotter,
                     TOcclusion Occlusion = TOcclusion::Painter) {
  TPanelState panel;
  SetY2(panel, Plotter.Draw3D, Width, Height);
  SizePicture(Plotter.Draw3D, Width * Scale, Height * Scale);
  Plotter.Occlusion = Occlusion;
  TNullHost host;
  Plotter.Plocha(panel, host);
}

TEST_F(PictureOptions, SizeAndAntialiasGiveTheEnginesPicture) {
  const struct {
    const char* Options;
    int32_t Width, Height, Scale;
    TOcclusion Occlusion = TOcclusion::Painter;
  } cases[] = {
      {"--size 300x200", 300, 200, 1},
      {"--size 257", 257, 257, 1},
      {"--size=120x90 --antialias 1", 120, 90, 1},
      {"--size 100x80 --antialias 2", 100, 80, 2},
      {"--size 64x48 --antialias=3", 64, 48, 3},
      {"--antialias 4 --size 50", 50, 50, 4},
      {"--size 300x200 --occlusion exact", 300, 200, 1, TOcclusion::Exact},
      {"--occlusion=exact --size 100x80 --antialias 2", 100, 80, 2, TOcclusion::Exact},
      {"--size 257 --occlusion painter", 257, 257, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Options);
    const testing::TCommandRun run =
        Render(std::string(c.Options) + " -o '" + Out("picture.ppm") + "'");
    ASSERT_EQ(run.Status, 0) << run.Output;
    TPlotter plotter;
    EngineRendering(c.Width, c.Height, c.Scale, plotter, c.Occlusion);
    const std::string expected =
        EncodePpm(ReduceByBoxFilter(ImageOf(plotter.Draw3D), c.Scale).Image());
    EXPECT_TRUE(ReadFile(Out("picture.ppm")) == expected);
  }
}

TEST_F(PictureOptions, SvgIsWrittenWholeAndWellFormed) {
  const testing::TCommandRun run = Render("--size 640x480 -o '" + Out("surface.svg") + "'");
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::string svg = ReadFile(Out("surface.svg"));
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("width=\"640\" height=\"480\""), std::string::npos);
  EXPECT_EQ(testing::RunCommand("xmllint --noout '" + Out("surface.svg") + "' 2>&1").Status, 0);
}

TEST_F(PictureOptions, RefusedSizesWriteNothingAndExitOne) {
  const struct {
    const char* Options;
    const char* Message;
    const char* Prefix;
  } cases[] = {
      {"--size 8193", "Picture size 8193 x 8193 refused: each side must be from 16 to 8192", ""},
      {"--size 15x600", "Picture size 15 x 600 refused", ""},
      {"--size 600x0", "Picture size 600 x 0 refused", ""},
      {"--size 4000 --antialias 4",
       "Picture size 16000 x 16000 (4000 x 4000 anti-aliased 4 times) refused: each side must be "
       "from 16 to 8192",
       ""},
      {"--size 99999999999", "Picture size 2147483647 x 2147483647 refused", ""},
      {"--size 600x99999999999", "Picture size 600 x 2147483647 refused", ""},
      // 192 MB of pixels within 150 MB of address space.
      {"--size 8192", "Picture size 8192 x 8192 refused: its 193 MB of pixels cannot be allocated",
       "ulimit -v 150000; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Options);
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer reserves far more address space than any limit here.
    if (!std::string(c.Prefix).empty()) continue;
#endif
    const testing::TCommandRun run =
        Render(std::string(c.Options) + " -o '" + Out("picture.png") + "'", c.Prefix);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
    EXPECT_TRUE(FolderIsEmpty());
  }
}

// Exact occlusion from a panel file is the file's to answer for: the
// refusal names the file and its key, never an option the user did not
// type, and prints no usage text.
TEST_F(PictureOptions, AnSvgOfAFilesExactOcclusionBlamesTheFile) {
  const std::string panel = Out("exact.veltrane");
  std::ofstream(panel) << R"({"format": "veltrane-panel", "version": 1, "occlusion": "exact"})";
  const testing::TCommandRun run = Render("--panel '" + panel + "' -o '" + Out("p.svg") + "'");
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find(panel + ": \"occlusion\": \"exact\" is for raster pictures"),
            std::string::npos)
      << run.Output;
  EXPECT_EQ(run.Output.find("--occlusion exact"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("Usage:"), std::string::npos) << run.Output;
  EXPECT_FALSE(std::filesystem::exists(Out("p.svg")));

  // A later option wins, and answers for itself.
  EXPECT_EQ(Render("--panel '" + panel + "' --occlusion painter -o '" + Out("p.svg") + "'").Status,
            0);
}

TEST_F(PictureOptions, UnreadableValuesAreUsageErrors) {
  const struct {
    const char* Options;
    const char* File;
  } cases[] = {
      {"--size abc", "p.png"},        {"--size 10x", "p.png"},
      {"--size x10", "p.png"},        {"--size -5", "p.png"},
      {"--size 5x-5", "p.png"},       {"--size 1.5", "p.png"},
      {"--size 100X100", "p.png"},    {"--antialias 0", "p.png"},
      {"--antialias 5", "p.png"},     {"--antialias two", "p.png"},
      {"--antialias 2", "p.svg"},     {"--antialias 1", "p.svg.txt"},
      {"--occlusion exact", "p.svg"}, {"--occlusion Exact", "p.png"},
      {"--occlusion", "p.png"},       {"--occlusion=", "p.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Options);
    const testing::TCommandRun run = Render(std::string(c.Options) + " -o '" + Out(c.File) + "'");
    EXPECT_EQ(run.Status, 2) << run.Output;
    EXPECT_TRUE(FolderIsEmpty());
  }
}

}  // namespace
}  // namespace veltrane
