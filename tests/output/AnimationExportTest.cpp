// Renderings as an animated PNG's frames: each frame of a sweep of t, read
// back by zlib, is exactly the picture of a single rendering at that t (at
// any size, anti-aliased or not, with either occlusion); the frames' t as
// the panel reads them; a sweep stopped by its progress writes nothing, and
// a fault propagates after the frames before it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/FloatError.h"
#include "output/AnimationExport.h"
#include "panel/NumberFields.h"
#include "support/PngFrames.h"

namespace veltrane {
namespace {

std::vector<uint8_t> PackedPixels(const TOwnedBgrImage& Picture) {
  return {Picture.Bits.begin(), Picture.Bits.end()};
}

TEST(AnimationExport, EachFrameIsTheSingleRenderingAtItsT) {
  TPanelState panel;
  panel.EditRovZ = "2*sin(s)+t*2";
  const struct {
    const char* Name;
    int32_t Width, Height, Antialias;
    TOcclusion Occlusion;
    TSweepOfT Sweep;
    int FrameMs;
  } cases[] = {
      {"view size", 600, 600, 1, TOcclusion::Painter, {-1, 1, 3}, 100},
      {"wide, anti-aliased", 160, 90, 2, TOcclusion::Painter, {0, 0.9, 4}, 10},
      {"exact occlusion, one frame", 120, 200, 1, TOcclusion::Exact, {0.25, 2, 1}, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPictureRequest request;
    request.Width = c.Width;
    request.Height = c.Height;
    request.Antialias = c.Antialias;
    request.Occlusion = c.Occlusion;
    std::vector<int> progress;
    const std::optional<std::string> png =
        RenderAnimationOfT(panel, request, c.Sweep, c.FrameMs, [&](int Done) {
          progress.push_back(Done);
          return true;
        });
    ASSERT_TRUE(png.has_value());
    const testing::TApngFile file = testing::ReadApng(*png);
    EXPECT_EQ(file.Width, c.Width);
    EXPECT_EQ(file.Height, c.Height);
    ASSERT_EQ(file.Frames.size(), static_cast<size_t>(c.Sweep.Frames));
    for (int frame = 0; frame < c.Sweep.Frames; ++frame) {
      progress[frame] -= frame + 1;  // 1, 2, 3, ... after each frame
      EXPECT_EQ(file.Frames[frame].DelayNumerator, c.FrameMs);
      EXPECT_EQ(file.Frames[frame].DelayDenominator, 1000);
      TPanelState atT = panel;
      atT.T = FrameT(c.Sweep, frame);
      EXPECT_TRUE(file.Frames[frame].Bgr == PackedPixels(RenderPictureImage(atT, request)))
          << "frame " << frame << ", t = " << atT.T;
    }
    EXPECT_EQ(progress, std::vector<int>(c.Sweep.Frames, 0));
  }
}

TEST(AnimationExport, ProgressStopsItAndAFaultPropagates) {
  TPictureRequest request;
  request.Width = request.Height = 64;
  int calls = 0;
  EXPECT_EQ(RenderAnimationOfT({}, request, {0, 1, 5}, 100,
                               [&](int Done) {
                                 ++calls;
                                 return Done < 2;
                               }),
            std::nullopt);
  EXPECT_EQ(calls, 2);

  // t = 0 renders; at t = 0.5 exp(500*r) overflows.
  TPanelState overflowing;
  overflowing.EditRovZ = "exp(t*1000*r)";
  calls = 0;
  EXPECT_THROW(RenderAnimationOfT(overflowing, request, {0, 1, 3}, 100,
                                  [&](int) {
                                    ++calls;
                                    return true;
                                  }),
               EFloatError);
  EXPECT_EQ(calls, 1);

  for (const int frameMs : {0, 9, 10001})
    EXPECT_THROW(TPictureAnimation(request, frameMs), std::invalid_argument) << frameMs;
}

// From, equal steps, To in the last frame, each text read back as its value.
TEST(AnimationExport, FrameTGoesFromTheStartToTheEndInEqualSteps) {
  const struct {
    TSweepOfT Sweep;
    std::vector<std::string> Texts;
  } cases[] = {
      {{0, 1, 3}, {"0", "0.5", "1"}},
      {{-1, 1, 5}, {"-1", "-0.5", "0", "0.5", "1"}},
      {{2.5, -7, 1}, {"2.5"}},
      {{0, 0.3, 4}, {"0", "0.09999999999999999", "0.19999999999999998", "0.3"}},
  };
  for (const auto& c : cases) {
    for (int frame = 0; frame < c.Sweep.Frames; ++frame) {
      const std::string text = FrameT(c.Sweep, frame);
      EXPECT_EQ(text, c.Texts[frame]);
      const double value = frame == c.Sweep.Frames - 1 && frame > 0
                               ? c.Sweep.To
                               : c.Sweep.From + (c.Sweep.To - c.Sweep.From) * frame /
                                                    std::max(1, c.Sweep.Frames - 1);
      EXPECT_EQ(ParseNumber(text), value) << text;
    }
  }
}

}  // namespace
}  // namespace veltrane
