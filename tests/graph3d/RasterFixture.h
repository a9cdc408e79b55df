// A 600 x 600 image cleared to the background, as every rendering starts.
#pragma once

#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "graph3d/Draw3D.h"

namespace veltrane::test {

class RasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    draw_.SetImageSize(600, 600);
    draw_.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  }

  void Clear() { draw_.ClearImage(kBackground.R, kBackground.G, kBackground.B); }
  TPixelSet Painted() const { return PixelsNotOf(draw_, kBackground); }

  TDraw3D draw_;
};

}  // namespace veltrane::test
