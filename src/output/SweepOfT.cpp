/*
 * Computes one frame's t from its index alone, so frames can be asked for in any order.
 */
#include "output/SweepOfT.h"

#include "panel/NumberFields.h"

namespace veltrane {

std::string FrameT(const TSweepOfT& Sweep, int Index) {
  // A single frame takes From, which also avoids dividing by Frames - 1 = 0. The last frame takes
  // To itself, free of rounding; from 0 to 1 in 5 frames, index 1 gives 0.25.
  const double value = Sweep.Frames == 1 || Index == 0 ? Sweep.From
                       : Index == Sweep.Frames - 1
                           ? Sweep.To
                           : Sweep.From + (Sweep.To - Sweep.From) * Index / (Sweep.Frames - 1);
  return ExactNumberText(value);
}

}  // namespace veltrane
