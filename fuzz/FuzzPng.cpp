// The PNG writer on arbitrary pictures shaped like renderings: flat runs of
// a few colours, rows that repeat the row above or shift it sideways, as a
// still picture and as the two frames of an animated one (the picture, then
// it upside down). zlib inflates each file and the Up filter is undone
// (tests/support/PngFrames.h): the pixels must come back byte for byte, and
// every chunk's CRC and the animation's layout must hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzFinding.h"
#include "imagefile/ApngWriter.h"
#include "imagefile/ImageEncoders.h"
#include "support/PngFrames.h"

namespace {

using veltrane::fuzz::Require;

// Width and height from the first two bytes (1 to 64 each), four colours
// from the next twelve, then each byte paints a run of pixels: the colour
// its low bits name, or the pixels above (straight or one aside).
std::vector<uint8_t> Picture(const uint8_t* Data, size_t Size, int32_t& Width, int32_t& Height) {
  Width = 1 + Data[0] % 64;
  Height = 1 + Data[1] % 64;
  uint8_t colours[4][3] = {};
  for (size_t i = 0; i < 12 && 2 + i < Size; ++i)
    colours[i / 3][i % 3] = Data[2 + i];
  const size_t pixels = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  std::vector<uint8_t> bgr(3 * pixels, 0);
  size_t at = 0;
  for (size_t i = 14; i < Size && at < pixels; ++i) {
    const int kind = Data[i] & 7;
    for (size_t run = 1 + (Data[i] >> 3); run > 0 && at < pixels; --run, ++at) {
      for (int c = 0; c < 3; ++c) {
        const size_t above = at >= static_cast<size_t>(Width) + 1 ? at - Width - (kind == 5) : at;
        bgr[3 * at + c] = kind < 4 ? colours[kind][c] : bgr[3 * above + c];
      }
    }
  }
  return bgr;
}

// The picture's rows in the opposite order.
std::vector<uint8_t> UpsideDown(const std::vector<uint8_t>& Bgr, int32_t Width, int32_t Height) {
  const size_t rowBytes = 3 * static_cast<size_t>(Width);
  std::vector<uint8_t> flipped(Bgr.size());
  for (int32_t y = 0; y < Height; ++y) {
    std::copy_n(Bgr.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes),
                rowBytes,
                flipped.begin() +
                    static_cast<std::ptrdiff_t>(static_cast<size_t>(Height - 1 - y) * rowBytes));
  }
  return flipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2) return 0;
  int32_t width = 0;
  int32_t height = 0;
  const std::vector<uint8_t> bgr = Picture(Data, Size, width, height);
  const std::vector<uint8_t> flipped = UpsideDown(bgr, width, height);
  const veltrane::TBgrImage image{bgr.data(), width, height, 3 * width};
  try {
    Require(veltrane::testing::ReadPngPixels(veltrane::EncodePng(image), width, height) == bgr,
            "the PNG file does not decode to the picture");
    veltrane::TApngWriter animation(width, height, {1, 10});
    animation.AddFrame(image);
    animation.AddFrame({flipped.data(), width, height, 3 * width});
    const veltrane::testing::TApngFile file = veltrane::testing::ReadApng(animation.Finish());
    Require(file.Frames.size() == 2 && file.Frames[0].Bgr == bgr && file.Frames[1].Bgr == flipped,
            "the animated PNG file does not decode to its frames");
  } catch (const std::runtime_error& fault) {
    veltrane::fuzz::Finding(fault.what());
  }
  return 0;
}
