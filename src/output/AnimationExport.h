// Renderings as the frames of an animated PNG: each picture reduced as the
// request asks and compressed as it comes, so that a long animation holds
// its frames compressed only. veltrane-render and the Animate t window
// write animations this one way.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "graph3d/Draw3D.h"
#include "imagefile/ApngWriter.h"
#include "output/PictureExport.h"
#include "output/SweepOfT.h"
#include "panel/PanelState.h"
#include "panel/Scene.h"

namespace veltrane {

// How long each frame is shown, in milliseconds.
inline constexpr int kShortestFrameMs = 10;
inline constexpr int kLongestFrameMs = 10000;
inline constexpr int kDefaultFrameMs = 100;

// An animated PNG that plays for ever, made of the pictures of renderings
// sized for Request (SizeForRequest), one a frame.
class TPictureAnimation {
 public:
  // Each frame shown FrameMs (kShortestFrameMs to kLongestFrameMs, else
  // std::invalid_argument).
  TPictureAnimation(const TPictureRequest& Request, int FrameMs);

  // The picture Draw3D holds now, reduced by the request's anti-aliasing,
  // as the next frame. Throws std::runtime_error when it cannot be encoded.
  void AddPicture(const TDraw3D& Draw3D);
  int Frames() const { return static_cast<int>(writer_.Frames()); }

  // The file's bytes; the animation takes no frame after it. Throws
  // std::runtime_error for an animation without frames.
  std::string Finish();

 private:
  TPictureRequest request_;
  TApngWriter writer_;
};

// Called after each frame of a sweep with the number of frames done; false
// stops the sweep.
using TFrameProgress = std::function<bool(int FramesDone)>;

// Renders Panel's whole surface at each t of Sweep, on a plotter of its own
// sized for Request, and gives the animated PNG's bytes, each frame shown
// FrameMs; none when Progress stops it. The error of a rendering propagates
// (EFloatError, with the picture's frame unwritten), and so does an
// encoding's (std::runtime_error).
std::optional<std::string> RenderAnimationOfT(const TPanelState& Panel,
                                              const TPictureRequest& Request,
                                              const TSweepOfT& Sweep, int FrameMs,
                                              const TFrameProgress& Progress = {});
// The same for a scene (PlochaOfScene), t being its panel's.
std::optional<std::string> RenderSceneAnimationOfT(const TSceneState& Scene,
                                                   const TPictureRequest& Request,
                                                   const TSweepOfT& Sweep, int FrameMs,
                                                   const TFrameProgress& Progress = {});

}  // namespace veltrane
