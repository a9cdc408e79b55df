// Properties of a whole picture: which colours it holds, whether each is one
// that a rendering can paint, and how it differs from another; and a view in
// which a picture's every pixel is easy to work out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <tuple>

#include "graph3d/Draw3D.h"

namespace veltrane::testing {

using TRgb = std::tuple<int, int, int>;

inline constexpr TRgb kBackground{255, 255, 230};
inline constexpr TRgb kBlack{0, 0, 0};
inline constexpr TRgb kMarker{254, 254, 254};

inline TRgb PixelRgb(const TDraw3D& D, int X, int Y) {
  const uint8_t* p = D.ScanLine(Y) + 3 * X;
  return {p[2], p[1], p[0]};
}

inline std::set<TRgb> PictureColours(const TDraw3D& D) {
  std::set<TRgb> colours;
  for (int y = 0; y < D.Height(); ++y)
    for (int x = 0; x < D.Width(); ++x)
      colours.insert(PixelRgb(D, x, y));
  return colours;
}

inline int CountPixels(const TDraw3D& D, const TRgb& Colour) {
  int n = 0;
  for (int y = 0; y < D.Height(); ++y)
    for (int x = 0; x < D.Width(); ++x)
      n += PixelRgb(D, x, y) == Colour;
  return n;
}

inline int DifferingPixels(const TDraw3D& A, const TDraw3D& B) {
  int n = 0;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x)
      n += std::memcmp(A.ScanLine(y) + 3 * x, B.ScanLine(y) + 3 * x, 3) != 0;
  return n;
}

// A view straight along z from the eye at (0, 0, EyeHeight): a point of the
// plane z = 0 stays where it is, and the picture plane's x and y are the
// world's. With the world window -10..10, (0,0) is pixel (300, 300) and
// (1, 1) pixel (330, 270).
inline void SetTopView(TDraw3D& D, double EyeHeight) {
  D.SetImageSize(600, 600);
  D.ClearImage(255, 255, 230);
  D.SetWorldWindow(-10, 10, -10, 10);
  D.ProjKind = TProjectionKind::Central;
  D.Eye = {0, 0, EyeHeight};
  D.ViewDir = {0, 0, EyeHeight > 0 ? 1.0 : -1.0};
  D.ProjMatrix[0][0] = 1;
  D.ProjMatrix[0][1] = 0;
  D.ProjMatrix[1][0] = 0;
  D.ProjMatrix[1][1] = 1;
  D.ProjMatrix[2][0] = 0;
  D.ProjMatrix[2][1] = 0;
}

// The top view from (0, 0, 40), lit from above and aside, so that facets
// tilted differently differ in colour.
inline void SetLitTopView(TDraw3D& D) {
  SetTopView(D, 40);
  D.LightDir = {0.3, 0.5, 0.812403840463596};
}

// True when some factor k in [0, 1] gives (trunc(k*R), trunc(k*G), trunc(k*B))
// of the base colour: each channel bounds k to [c/base, (c+1)/base).
inline bool IsScaledFrom(const TRgb& C, const TRgb& Base) {
  const int channel[3] = {std::get<0>(C), std::get<1>(C), std::get<2>(C)};
  const int baseChannel[3] = {std::get<0>(Base), std::get<1>(Base), std::get<2>(Base)};
  double low = 0, high = 1.0000001;
  for (int i = 0; i < 3; ++i) {
    if (channel[i] > baseChannel[i]) return false;
    low = std::max(low, static_cast<double>(channel[i]) / baseChannel[i]);
    high = std::min(high, static_cast<double>(channel[i] + 1) / baseChannel[i]);
  }
  return low < high;
}

inline bool IsFacetColour(const TRgb& C) {
  return C == kBlack || IsScaledFrom(C, {143, 235, 255}) || IsScaledFrom(C, {255, 188, 112});
}

}  // namespace veltrane::testing
