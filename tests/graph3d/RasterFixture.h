// A 600 x 600 image cleared to the background, as every rendering starts.
#pragma once

#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "graph3d/Draw3D.h"

namespace veltrane::test {

class RasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    draw.SetImageSize(600, 600);
    draw.ClearImage(kBackground.r, kBackground.g, kBackground.b);
  }

  void Clear() { draw.ClearImage(kBackground.r, kBackground.g, kBackground.b); }
  TPixelSet Painted() const { return PixelsNotOf(draw, kBackground); }

  TDraw3D draw;
};

}  // namespace veltrane::test
