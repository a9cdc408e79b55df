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
  const uint8_t* P = D.ScanLine(Y) + 3 * X;
  return {P[2], P[1], P[0]};
}

inline std::set<TRgb> PictureColours(const TDraw3D& D) {
  std::set<TRgb> Colours;
  for (int Y = 0; Y < D.Height(); ++Y)
    for (int X = 0; X < D.Width(); ++X)
      Colours.insert(PixelRgb(D, X, Y));
  return Colours;
}

inline int CountPixels(const TDraw3D& D, const TRgb& Colour) {
  int N = 0;
  for (int Y = 0; Y < D.Height(); ++Y)
    for (int X = 0; X < D.Width(); ++X)
      N += PixelRgb(D, X, Y) == Colour;
  return N;
}

inline int DifferingPixels(const TDraw3D& A, const TDraw3D& B) {
  int N = 0;
  for (int Y = 0; Y < A.Height(); ++Y)
    for (int X = 0; X < A.Width(); ++X)
      N += std::memcmp(A.ScanLine(Y) + 3 * X, B.ScanLine(Y) + 3 * X, 3) != 0;
  return N;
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
  const int Channel[3] = {std::get<0>(C), std::get<1>(C), std::get<2>(C)};
  const int BaseChannel[3] = {std::get<0>(Base), std::get<1>(Base), std::get<2>(Base)};
  double Low = 0, High = 1.0000001;
  for (int i = 0; i < 3; ++i) {
    if (Channel[i] > BaseChannel[i]) return false;
    Low = std::max(Low, static_cast<double>(Channel[i]) / BaseChannel[i]);
    High = std::min(High, static_cast<double>(Channel[i] + 1) / BaseChannel[i]);
  }
  return Low < High;
}

inline bool IsFacetColour(const TRgb& C) {
  return C == kBlack || IsScaledFrom(C, {143, 235, 255}) || IsScaledFrom(C, {255, 188, 112});
}

}  // namespace veltrane::testing
