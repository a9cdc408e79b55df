// Fit: the window it gives shows every projected corner of the surface
// inside the picture with the margin on every side, and touches the margin
// on at least one axis, for surfaces large, small, off centre and flat, at
// square and wide sizes; veltrane-render --fit draws that picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/Plotter.h"
#include "engine/ReadPanel.h"
#include "graph3d/CornerPixel.h"
#include "output/FitWindow.h"
#include "output/PictureSize.h"
#include "support/RunCommand.h"

namespace veltrane {
namespace {

struct TFitCase {
  const char* Name;
  const char* X;
  const char* Y;
  const char* Z;
  int32_t Width;
  int32_t Height;
};

// The panel of Case, rendered whole at its size, its window then fitted
// and rendered again.
class TFittedPlotter {
 public:
  explicit TFittedPlotter(const TFitCase& Case) : width_(Case.Width), height_(Case.Height) {
    panel_.EditRovX = Case.X;
    panel_.EditRovY = Case.Y;
    panel_.EditRovZ = Case.Z;
    SizePicture(plotter_.Draw3D, width_, height_);
    Render();
    window_ = FitWindow(plotter_, static_cast<double>(height_) / width_);
    if (!window_) return;
    panel_.EditX1 = ShortNumberText(window_->X1);
    panel_.EditX2 = ShortNumberText(window_->X2);
    panel_.EditY1 = ShortNumberText(window_->Y1);
    Render();
  }

  bool Fitted() const { return window_.has_value(); }
  const TPlotter& Plotter() const { return plotter_; }

 private:
  void Render() {
    SetY2(panel_, plotter_.Draw3D, width_, height_);
    TNullHost host;
    plotter_.Plocha(panel_, host);
  }

  int32_t width_;
  int32_t height_;
  TPanelState panel_;
  TPlotter plotter_;
  std::optional<TWindowEdges> window_;
};

TEST(FitWindow, TheWholeSurfaceShowsWithinTheMargin) {
  const TFitCase cases[] = {
      {"the defaults", "2*sin(r)*(4+2*cos(s))", "r/2*cos(r)*(4+2*cos(s))", "2*sin(s)", 600, 600},
      {"a sphere of radius 15", "15*cos(r)*cos(s)", "15*sin(r)*cos(s)", "15*sin(s)", 600, 600},
      {"a small sphere off centre", "20+cos(r)*cos(s)/2", "3+sin(r)*cos(s)/2", "sin(s)/2", 600,
       600},
      {"a flat square seen at a slant", "r", "s", "0", 600, 600},
      {"the defaults, wide", "2*sin(r)*(4+2*cos(s))", "r/2*cos(r)*(4+2*cos(s))", "2*sin(s)", 900,
       300},
      {"a sphere, tall", "15*cos(r)*cos(s)", "15*sin(r)*cos(s)", "15*sin(s)", 300, 800},
  };
  for (const TFitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TFittedPlotter fitted(c);
    ASSERT_TRUE(fitted.Fitted());
    const TPlotter& plotter = fitted.Plotter();
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (int32_t i = 0; i < plotter.Stats().Facets; ++i) {
      for (const TPoint3D& corner : (*plotter.Facets)[static_cast<size_t>(i)].Corner) {
        const TPixelPoint pixel = CornerPixel(plotter.Draw3D, corner);
        left = std::min<double>(left, pixel.x);
        right = std::max<double>(right, pixel.x);
        top = std::min<double>(top, pixel.y);
        bottom = std::max<double>(bottom, pixel.y);
      }
    }
    // The margin is 5 % of the surface's extent; a pixel either way for the
    // rounding of the edges' short texts and of the pixels.
    const double spanX = right - left;
    const double spanY = bottom - top;
    const double marginX = spanX * kFitMargin - 2;
    const double marginY = spanY * kFitMargin - 2;
    EXPECT_GE(left, marginX);
    EXPECT_LE(right, c.Width - 1 - marginX);
    EXPECT_GE(top, marginY);
    EXPECT_LE(bottom, c.Height - 1 - marginY);
    // Fitted, not merely inside: the extent fills the picture on one axis.
    EXPECT_TRUE(spanX * (1 + 2 * kFitMargin) >= c.Width - 4 ||
                spanY * (1 + 2 * kFitMargin) >= c.Height - 4)
        << "extent " << spanX << " x " << spanY;
  }
}

TEST(FitWindow, TheToolRefusesFitWithATopEdge) {
  const testing::TCommandRun run =
      testing::RunCommand(VELTRANE_RENDER_EXE " --fit --y2 5 -o /dev/null 2>&1 >/dev/null");
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Output.find("--fit sets the picture window"), std::string::npos) << run.Output;
}

}  // namespace
}  // namespace veltrane
