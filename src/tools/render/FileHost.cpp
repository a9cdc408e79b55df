#include "tools/render/FileHost.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "tools/render/ImageFile.h"

namespace veltrane {

TFileHost::TFileHost(const TDraw3D& Draw3D, std::string FramesDir, std::optional<int> PauseMs)
    : draw3d_(Draw3D), frames_dir_(std::move(FramesDir)), pause_ms_(PauseMs) {}

// The frames folder is made when the first frame comes. A frame that cannot
// be written ends the rendering like any other error.
void TFileHost::Repaint() {
  ++frames_;
  if (frames_dir_.empty()) return;
  if (frames_ == 1) {
    std::error_code Ignored;  // a folder that cannot be made fails the write below
    std::filesystem::create_directories(frames_dir_, Ignored);
  }
  char Name[32];
  std::snprintf(Name, sizeof Name, "/frame-%04d.png", frames_);
  WriteImage(draw3d_, frames_dir_ + Name);
}

// The rendering asks for its own pause (3000 ms); the command line replaces
// it by the one given, or by none.
void TFileHost::Sleep(int) {
  if (pause_ms_) std::this_thread::sleep_for(std::chrono::milliseconds(*pause_ms_));
}

}  // namespace veltrane
