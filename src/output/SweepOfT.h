// A sweep of the formulas' t: Frames renderings, t going from From to To in
// equal steps, one frame each. veltrane-render's --animate-t and the Animate
// t window's export take their frames' t from here alike.
#pragma once

#include <string>

namespace veltrane {

struct TSweepOfT {
  double From = 0;
  double To = 0;
  int Frames = 0;
};

// The most frames one sweep may ask for: at some tens of milliseconds a
// frame, ten thousand are minutes of work and gigabytes of pictures.
inline constexpr int kMostFrames = 10000;

// The text of t for frame Index (from 0): From, then equal steps up to To in
// the last frame, written so that the panel reads back exactly that value.
std::string FrameT(const TSweepOfT& Sweep, int Index);

}  // namespace veltrane
