#include "imagefile/ApngWriter.h"

#include <algorithm>
#include <string_view>

#include "imagefile/ImageEncoders.h"
#include "imagefile/PngChunks.h"
#include "imagefile/PngRows.h"

namespace veltrane {

namespace {

// acTL's data: the number of frames and of plays.
std::string AnimationControl(uint32_t Frames, uint32_t Plays) {
  return BigEndianFields({Frames, Plays});
}

// An fdAT chunk holds its sequence number before the data.
constexpr size_t kMostFrameDataBytes = kMostChunkBytes - 4;

}  // namespace

TApngWriter::TApngWriter(int32_t Width, int32_t Height, TFrameDelay Delay, uint32_t Plays)
    : width_(Width), height_(Height), delay_(Delay), plays_(Plays) {
  if (Width <= 0 || Height <= 0)
    throw TImageEncoding("PNG: a picture without pixels has no PNG file");
  AppendPngHead(png_, Width, Height);
  animation_control_at_ = png_.size();
  // The frame count is written when the frames are all there.
  AppendChunk(png_, "acTL", AnimationControl(0, plays_));
}

// The frame's region is the whole picture; each frame replaces the one
// before, pixel for pixel.
void TApngWriter::AppendFrameControl() {
  std::string control = BigEndianFields(
      {sequence_++, static_cast<uint32_t>(width_), static_cast<uint32_t>(height_), 0, 0});
  const char timing[6] = {static_cast<char>(delay_.Numerator >> 8),
                          static_cast<char>(delay_.Numerator),
                          static_cast<char>(delay_.Denominator >> 8),
                          static_cast<char>(delay_.Denominator),
                          0,   // dispose op: none
                          0};  // blend op: source
  control.append(timing, sizeof timing);
  AppendChunk(png_, "fcTL", control);
}

void TApngWriter::AddFrame(const TBgrImage& Image) {
  if (Image.Width != width_ || Image.Height != height_) {
    throw TImageEncoding("PNG: a frame of " + std::to_string(Image.Width) + " x " +
                         std::to_string(Image.Height) + " pixels in an animation of " +
                         std::to_string(width_) + " x " + std::to_string(height_));
  }
  const std::string stream = ZlibUpRows(Image);
  AppendFrameControl();
  const std::string_view data = stream;
  if (frames_ == 0) {
    for (size_t at = 0; at < data.size(); at += kMostChunkBytes)
      AppendChunk(png_, "IDAT", data.substr(at, kMostChunkBytes));
  } else {
    for (size_t at = 0; at < data.size(); at += kMostFrameDataBytes) {
      const std::string_view piece = data.substr(at, kMostFrameDataBytes);
      std::string frameData = BigEndianFields({sequence_++});
      frameData.append(piece);
      AppendChunk(png_, "fdAT", frameData);
    }
  }
  ++frames_;
}

std::string TApngWriter::Finish() {
  if (frames_ == 0) throw TImageEncoding("PNG: an animation without frames has no PNG file");
  std::string control;
  AppendChunk(control, "acTL", AnimationControl(frames_, plays_));
  std::copy(control.begin(), control.end(),
            png_.begin() + static_cast<std::ptrdiff_t>(animation_control_at_));
  AppendChunk(png_, "IEND", {});
  return std::move(png_);
}

}  // namespace veltrane
