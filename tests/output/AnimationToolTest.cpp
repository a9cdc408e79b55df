// veltrane-render's animations run as a process: --animate-t into an
// animated PNG, its first and last frames the single renderings at FROM and
// TO, --frame-ms, --animate-progressive a frame per repaint of the
// progressive rendering, a fault writing the frames so far, and the
// combinations refused with nothing written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "imagefile/DecodePng.h"
#include "support/PngFrames.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace veltrane {
namespace {

class AnimationTool : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  std::string Out(const std::string& Name) const { return folder_.Path(Name); }

  // The tool's exit status, and its standard output (Stream "1") or error
  // ("2").
  testing::TCommandRun Render(const std::string& Arguments, const char* Stream = "2") {
    const std::string other = Stream[0] == '1' ? " 2>/dev/null" : " 2>&1 >/dev/null";
    return testing::RunCommand(VELTRANE_RENDER_EXE " " + Arguments + other);
  }

  static std::string ReadFile(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing::TApngFile ReadAnimation(const std::string& Name) {
    return testing::ReadApng(ReadFile(Out(Name)));
  }
  // The pixels of a still PNG the tool wrote.
  std::vector<uint8_t> StillPixels(const std::string& Name, int32_t Width, int32_t Height) {
    return testing::ReadPngPixels(ReadFile(Out(Name)), Width, Height);
  }

  bool FolderIsEmpty() const { return folder_.IsEmpty(); }

 private:
  testing::TTempFolder folder_;
};

constexpr const char* kMovingZ = "--z '2*sin(s)+t*2'";

TEST_F(AnimationTool, AnimatingTIntoAPngGivesTheSingleRenderingsAsFrames) {
  const struct {
    const char* Sweep;  // --animate-t's FROM:TO:N
    const char* From;
    const char* To;
    const char* Picture;  // the options of each picture
    const char* FrameMs;
    int32_t Width, Height;
    int Frames;
    uint16_t Ms;
  } cases[] = {
      {"-1:1:3", "-1", "1", "", "", 600, 600, 3, 100},
      {"0.5:-0.5:4", "0.5", "-0.5", "--size 160x90 --antialias 2", "--frame-ms 250", 160, 90, 4,
       250},
      {"0:2:2", "0", "2", "--occlusion exact --size 200", "--frame-ms=10", 200, 200, 2, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Sweep);
    const std::string picture = std::string(kMovingZ) + " " + c.Picture;
    const testing::TCommandRun run = Render(
        picture + " --animate-t " + c.Sweep + " " + c.FrameMs + " -o " + Out("anim.png"), "1");
    ASSERT_EQ(run.Status, 0);
    EXPECT_TRUE(
        std::regex_match(run.Output, std::regex("(facets=1722 repaints=1 bands=81 ms=[0-9]+\n){" +
                                                std::to_string(c.Frames) + "}")))
        << run.Output;
    const testing::TApngFile file = ReadAnimation("anim.png");
    EXPECT_EQ(file.Width, c.Width);
    EXPECT_EQ(file.Height, c.Height);
    ASSERT_EQ(file.Frames.size(), static_cast<size_t>(c.Frames));
    EXPECT_EQ(file.Plays, 0u);
    for (const testing::TApngFrame& frame : file.Frames) {
      EXPECT_EQ(frame.DelayNumerator, c.Ms);
      EXPECT_EQ(frame.DelayDenominator, 1000);
    }
    ASSERT_EQ(Render(picture + " --t " + c.From + " -o " + Out("first.png")).Status, 0);
    ASSERT_EQ(Render(picture + " --t " + c.To + " -o " + Out("last.png")).Status, 0);
    EXPECT_TRUE(file.Frames.front().Bgr == StillPixels("first.png", c.Width, c.Height));
    EXPECT_TRUE(file.Frames.back().Bgr == StillPixels("last.png", c.Width, c.Height));
    EXPECT_TRUE(file.Frames.front().Bgr != file.Frames.back().Bgr);
    // libpng, which knows no animation, reads the first frame.
    EXPECT_EQ(ReadPng(ReadFile(Out("anim.png")), c.Width, c.Height),
              ReadPng(ReadFile(Out("first.png")), c.Width, c.Height));
  }
}

// Each repaint of the progressive rendering is a frame: the pictures that
// --frames writes, in order, the last the finished picture.
TEST_F(AnimationTool, AnimatingTheProgressiveRenderingGivesAFramePerRepaint) {
  const testing::TCommandRun run =
      Render("--size 300x200 --animate-progressive -o " + Out("drawing.png"), "1");
  ASSERT_EQ(run.Status, 0);
  EXPECT_TRUE(
      std::regex_match(run.Output, std::regex("facets=3381 repaints=81 bands=161 ms=[0-9]+\n")))
      << run.Output;
  ASSERT_EQ(
      Render("--size 300x200 --progressive --frames " + Out("frames") + " -o " + Out("final.png"))
          .Status,
      0);
  const testing::TApngFile file = ReadAnimation("drawing.png");
  ASSERT_EQ(file.Frames.size(), 81u);
  for (size_t i = 0; i < file.Frames.size(); ++i) {
    char name[48];
    std::snprintf(name, sizeof name, "frames/frame-%04d.png", static_cast<int>(i) + 1);
    ASSERT_TRUE(file.Frames[i].Bgr == StillPixels(name, 300, 200)) << name;
  }
  EXPECT_TRUE(file.Frames.back().Bgr == StillPixels("final.png", 300, 200));
}

// A rendering that stops on an error ends the animation: its frames so far,
// then the picture as it stands, are written, and the tool exits 1.
TEST_F(AnimationTool, AFaultWritesTheFramesSoFar) {
  // t = 0 renders; at t = 0.5, exp(500*r) overflows.
  const testing::TCommandRun run =
      Render("--z 'exp(t*1000*r)' --size 100 --animate-t 0:1:3 -o " + Out("anim.png"));
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("overflow"), std::string::npos) << run.Output;
  ASSERT_EQ(Render("--z 'exp(t*1000*r)' --size 100 --t 0.5 -o " + Out("stopped.png")).Status, 1);
  ASSERT_EQ(Render("--z 'exp(t*1000*r)' --size 100 --t 0 -o " + Out("first.png")).Status, 0);
  const testing::TApngFile file = ReadAnimation("anim.png");
  ASSERT_EQ(file.Frames.size(), 2u);
  EXPECT_TRUE(file.Frames[0].Bgr == StillPixels("first.png", 100, 100));
  EXPECT_TRUE(file.Frames[1].Bgr == StillPixels("stopped.png", 100, 100));
}

// Each refusal is a usage error (exit 2) that names the option at fault,
// and nothing is drawn or written.
TEST_F(AnimationTool, RefusesWhatItCannotAnimate) {
  const std::string png = " -o " + Out("anim.png");
  const struct {
    std::string Arguments;
    const char* Names;
  } cases[] = {
      {"--animate-t 0:1:3", "--animate-t needs -o FILE.png"},
      {"--animate-t 0:1:3 -o " + Out("anim.bmp"), "-o must name a .png file"},
      {"--animate-t 0:1:3 -o " + Out("anim.svg"), "-o must name a .png file"},
      {"--animate-t 0:1:3 --animate-progressive" + png, "do not go together"},
      {"--animate-t 0:1:3 --progressive" + png, "do not go together"},
      {"--animate-progressive", "--animate-progressive writes an animated PNG"},
      {"--animate-progressive -o " + Out("drawing.ppm"),
       "--animate-progressive writes an animated PNG"},
      {"--animate-progressive --frames " + Out("f") + png, "--progressive --frames DIR"},
      {"--animate-progressive=1" + png, "takes no value"},
      {"--animate-t 0:1:3 --frame-ms 9" + png, "from 10 to 10000, not \"9\""},
      {"--animate-t 0:1:3 --frame-ms 10001" + png, "from 10 to 10000"},
      {"--animate-t 0:1:3 --frame-ms 1e2" + png, "from 10 to 10000"},
      {"--animate-t 0:1:3 --frame-ms" + png, "from 10 to 10000"},
      {"--frame-ms 100" + png, "--frame-ms is the delay of an animated PNG"},
      {"--animate-t 0:1:3 --frames " + Out("f") + " --frame-ms 100" + png,
       "--frame-ms is the delay of an animated PNG"},
  };
  for (const auto& c : cases) {
    const testing::TCommandRun run = Render(c.Arguments);
    EXPECT_EQ(run.Status, 2) << c.Arguments;
    EXPECT_NE(run.Output.find(c.Names), std::string::npos) << c.Arguments << "\n" << run.Output;
    EXPECT_TRUE(FolderIsEmpty()) << c.Arguments;
  }
}

}  // namespace
}  // namespace veltrane
