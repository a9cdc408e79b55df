// --animate-t FROM:TO:N: N whole-surface renderings with t going from FROM to
// TO in equal steps, each written as a frame.
#pragma once

#include <string>

namespace veltrane {

struct TAnimation {
  double From = 0;
  double To = 0;
  int Frames = 0;
};

// The most frames one command may ask for: at some tens of milliseconds a
// frame, ten thousand are minutes of work and gigabytes of pictures.
inline constexpr int kMostFrames = 10000;

// Reads "FROM:TO:N" (two decimal numbers, a whole number from 1 to
// kMostFrames); throws EUsageError naming what is wrong.
TAnimation ParseAnimation(const std::string& Text);

// The text of t for frame Index (from 0): FROM, then equal steps up to TO in
// the last frame, written so that the panel reads back exactly that value.
std::string FrameT(const TAnimation& Animation, int Index);

}  // namespace veltrane
