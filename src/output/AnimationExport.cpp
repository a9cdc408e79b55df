/*
 * Renders a scene once for each step of a sweep of t and gathers the pictures into one animated
 * PNG. A single plotter, sized once, serves all the frames: each pass sets t, renders, and hands
 * the picture to the writer before the next rendering begins. Encoding errors leave here as
 * std::runtime_error, while rendering errors pass through unchanged.
 */
#include "output/AnimationExport.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Plotter.h"
#include "engine/RenderHost.h"
#include "imagefile/ImageEncoders.h"
#include "output/RasterImage.h"

namespace veltrane {

namespace {

TFrameDelay DelayOf(int FrameMs) {
  if (FrameMs < kShortestFrameMs || FrameMs > kLongestFrameMs) {
    throw std::invalid_argument("a frame is shown from " + std::to_string(kShortestFrameMs) +
                                " to " + std::to_string(kLongestFrameMs) + " ms, not " +
                                std::to_string(FrameMs));
  }
  // A fraction of a second: 100 ms becomes 100/1000. The range check above keeps the number within
  // 16 bits.
  return {static_cast<uint16_t>(FrameMs), 1000};
}

}  // namespace

TPictureAnimation::TPictureAnimation(const TPictureRequest& Request, int FrameMs)
    : request_(Request), writer_(Request.Width, Request.Height, DelayOf(FrameMs)) {}

void TPictureAnimation::AddPicture(const TDraw3D& Draw3D) {
  try {
    // At 1 there is nothing to reduce, so the drawn picture is taken as it is.
    if (request_.Antialias == 1) {
      writer_.AddFrame(ImageOf(Draw3D));
    } else {
      writer_.AddFrame(ReducedPicture(Draw3D, request_).Image());
    }
  } catch (const TImageEncoding& error) {
    throw std::runtime_error(std::string("the animation could not be encoded: ") + error.what());
  }
}

std::string TPictureAnimation::Finish() {
  try {
    return writer_.Finish();
  } catch (const TImageEncoding& error) {
    throw std::runtime_error(std::string("the animation could not be encoded: ") + error.what());
  }
}

std::optional<std::string> RenderAnimationOfT(const TPanelState& Panel,
                                              const TPictureRequest& Request,
                                              const TSweepOfT& Sweep, int FrameMs,
                                              const TFrameProgress& Progress) {
  TSceneState scene;
  scene.Panel = Panel;
  return RenderSceneAnimationOfT(scene, Request, Sweep, FrameMs, Progress);
}

// A scene that the panel alone holds renders as the panel does.
std::optional<std::string> RenderSceneAnimationOfT(const TSceneState& Scene,
                                                   const TPictureRequest& Request,
                                                   const TSweepOfT& Sweep, int FrameMs,
                                                   const TFrameProgress& Progress) {
  TPictureAnimation animation(Request, FrameMs);
  auto plotter = std::make_unique<TPlotter>();
  SizeForRequest(plotter->Draw3D, Request);
  TNullHost host;
  // A copy, because the loop changes t and the caller's scene is const.
  TSceneState scene = Scene;
  for (int frame = 0; frame < Sweep.Frames; ++frame) {
    scene.Panel.T = FrameT(Sweep, frame);
    RenderForRequest(*plotter, scene, Request, host);
    animation.AddPicture(plotter->Draw3D);
    // Asked after the frame is added, so the count includes it. A false after the last frame still
    // gives up the whole animation: with 3 frames, false at 3 returns none.
    if (Progress && !Progress(frame + 1)) return std::nullopt;
  }
  return animation.Finish();
}

}  // namespace veltrane
