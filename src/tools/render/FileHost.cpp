#include "tools/render/FileHost.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "imagefile/ImageFile.h"
#include "output/RasterImage.h"

namespace veltrane {

TFileHost::TFileHost(const TDraw3D& Draw3D, std::string FramesDir, std::optional<int> PauseMs,
                     TPictureAnimation* Animation)
    : draw3d_(Draw3D),
      frames_dir_(std::move(FramesDir)),
      pause_ms_(PauseMs),
      animation_(Animation) {}

void TFileHost::MakeFramesFolder() const {
  if (frames_dir_.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(frames_dir_, error);
  if (!error && !std::filesystem::is_directory(frames_dir_, error)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  // A folder that is there but may not be written is found out now, before
  // anything is drawn, not at the first frame.
  if (!error && access(frames_dir_.c_str(), W_OK | X_OK) != 0) {
    error = std::error_code(errno, std::generic_category());
  }
  if (error) {
    throw std::runtime_error("cannot make the frames folder \"" + frames_dir_ +
                             "\": " + error.message());
  }
}

// A frame that cannot be written or encoded ends the rendering like any
// other error.
void TFileHost::Repaint() {
  ++frames_;
  if (animation_ != nullptr) animation_->AddPicture(draw3d_);
  if (frames_dir_.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%04d.png", frames_);
  WriteImage(ImageOf(draw3d_), frames_dir_ + name);
}

// The rendering asks for its own pause (3000 ms); the command line replaces
// it by the one given, or by none.
void TFileHost::Sleep(int) {
  if (pause_ms_) std::this_thread::sleep_for(std::chrono::milliseconds(*pause_ms_));
}

}  // namespace veltrane
