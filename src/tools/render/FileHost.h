// The host of a rendering on the command line: nothing to show, a picture
// file after every repaint when frames are asked for, the picture as the
// next frame of an animation after every repaint when one is made, and a
// real pause only when one is asked for.
#pragma once

#include <optional>
#include <string>

#include "engine/RenderHost.h"
#include "graph3d/Draw3D.h"
#include "output/AnimationExport.h"

namespace veltrane {

class TFileHost : public IRenderHost {
 public:
  // FramesDir empty: no frames. PauseMs empty: Sleep returns at once.
  // Animation null: no animation.
  TFileHost(const TDraw3D& Draw3D, std::string FramesDir, std::optional<int> PauseMs,
            TPictureAnimation* Animation = nullptr);

  // Makes the frames folder when it is missing, before anything is drawn.
  // Throws std::runtime_error naming the folder and the cause when it cannot
  // be made or is not a folder.
  void MakeFramesFolder() const;

  void ShowView() override {}
  void Repaint() override;
  void Sleep(int Milliseconds) override;

 private:
  const TDraw3D& draw3d_;
  std::string frames_dir_;
  std::optional<int> pause_ms_;
  TPictureAnimation* animation_;
  int frames_ = 0;
};

}  // namespace veltrane
