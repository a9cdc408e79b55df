/*
 * Gives the drawing its image size, or refuses with a message that names the size. The limits are
 * tested before the allocation is tried, so SetImageSize sees only sides within them, and a failed
 * allocation becomes the same kind of fault as a side out of range.
 */
#include "output/PictureSize.h"

#include <new>
#include <string>

#include "common/FloatError.h"

namespace veltrane {

namespace {

std::string SizeText(int32_t Width, int32_t Height) {
  return std::to_string(Width) + " x " + std::to_string(Height);
}

}  // namespace

void SizePicture(TDraw3D& Draw3D, int32_t Width, int32_t Height) {
  const auto fits = [](int32_t Side) {
    return Side >= kSmallestPictureSide && Side <= kLargestPictureSide;
  };
  if (!fits(Width) || !fits(Height)) {
    throw EFloatError(TFault::Refused, "Picture size " + SizeText(Width, Height) +
                                           " refused: each side must be from " +
                                           std::to_string(kSmallestPictureSide) + " to " +
                                           std::to_string(kLargestPictureSide) + " pixels");
  }
  try {
    Draw3D.SetImageSize(Width, Height);
  } catch (const std::bad_alloc&) {
    // Three bytes a pixel, multiplied in 64 bits. The added 1 keeps a small picture from reading
    // as 0 MB: 16 x 16 gives 0 + 1 = 1, and 8192 x 8192 gives 192 + 1 = 193.
    const int64_t megabytes = int64_t{3} * Width * Height / (int64_t{1024} * 1024) + 1;
    throw EFloatError(TFault::Refused, "Picture size " + SizeText(Width, Height) +
                                           " refused: its " + std::to_string(megabytes) +
                                           " MB of pixels cannot be allocated");
  }
}

}  // namespace veltrane
