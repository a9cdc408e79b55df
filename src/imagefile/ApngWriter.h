// An animated PNG made frame by frame: the PNG head, acTL, then each frame's
// fcTL and image data (IDAT for the first, so that a reader that knows no
// animation shows the first frame; fdAT for the others), and IEND. Every
// frame is a whole picture of the same size, shown at 0, 0 over nothing
// (dispose op none, blend op source). A frame is compressed as it is added:
// the writer holds the file so far, never a frame's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "imagefile/BgrImage.h"

namespace veltrane {

// How long each frame is shown: Numerator / Denominator seconds.
struct TFrameDelay {
  uint16_t Numerator = 1;
  uint16_t Denominator = 10;
};

class TApngWriter {
 public:
  // Frames of Width x Height pixels, each shown for Delay, the whole played
  // Plays times (0: for ever). A size without pixels is refused
  // (TImageEncoding).
  TApngWriter(int32_t Width, int32_t Height, TFrameDelay Delay, uint32_t Plays = 0);

  // Compresses Image as the next frame. A picture of another size is
  // refused (TImageEncoding), and the file so far stays as it was.
  void AddFrame(const TBgrImage& Image);
  uint32_t Frames() const { return frames_; }

  // The file's bytes, once every frame is added: the frame count set and
  // IEND appended. An animation without frames is refused (TImageEncoding).
  // The writer takes nothing after it.
  std::string Finish();

 private:
  void AppendFrameControl();

  int32_t width_;
  int32_t height_;
  TFrameDelay delay_;
  uint32_t plays_;
  std::string png_;
  size_t animation_control_at_ = 0;  // where acTL's chunk starts
  uint32_t frames_ = 0;
  uint32_t sequence_ = 0;  // the next fcTL or fdAT's sequence number
};

}  // namespace veltrane
