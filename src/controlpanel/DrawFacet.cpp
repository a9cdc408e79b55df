#include "controlpanel/DrawFacet.h"

#include <cmath>

#include "common/FloatError.h"
#include "graph3d/Vectors.h"

namespace veltrane {

namespace {

struct TColour {
  uint8_t R, G, B;
};

constexpr TColour kFrontColour{143, 235, 255};
constexpr TColour kBackColour{255, 188, 112};
constexpr TColour kUnlit{0, 0, 0};

// The colour scaling truncates toward zero: 0.5 * 143 gives 71, not 72. The
// product of a double and a byte is exact with a 64-bit significand.
uint8_t ScaleChannel(double Cosine, uint8_t Channel) {
  return static_cast<uint8_t>(TruncToInt32(std::fabs(static_cast<long double>(Cosine)) * Channel));
}

}  // namespace

void DrawFacet(TDraw3D& Draw3D, const TFacet& F) {
  const TPoint3D& C0 = F.Corner[0];
  const TPoint3D& C1 = F.Corner[1];
  const TPoint3D& C2 = F.Corner[2];
  const TPoint3D& C3 = F.Corner[3];
  TPoint3D A, B, Normal, ToEye;
  VectorDiff(C1, C2, A);
  VectorDiff(C1, C0, B);
  CrossProduct(A, B, Normal);
  VectorDiff(C1, Draw3D.Eye, ToEye);

  // The normal points toward the side that the eye sees: front; edge-on and
  // degenerate facets (a zero normal gives a cosine of 0) count as back.
  const bool Front = CosAngle(ToEye, Normal) > 0;
  const TColour Base = Front ? kFrontColour : kBackColour;
  const double LightCosine = CosAngle(Draw3D.LightDir, Normal);
  // Lit only when the light falls on the side that the eye sees.
  const bool Lit = Front ? LightCosine > 0 : LightCosine < 0;
  const TColour Colour =
      Lit ? TColour{ScaleChannel(LightCosine, Base.R), ScaleChannel(LightCosine, Base.G),
                    ScaleChannel(LightCosine, Base.B)}
          : kUnlit;
  Draw3D.ColorR = Colour.R;
  Draw3D.ColorG = Colour.G;
  Draw3D.ColorB = Colour.B;

  Draw3D.DrawTriangle3D(C0, C1, C2, Draw3D.ColorR, Draw3D.ColorG, Draw3D.ColorB);
  Draw3D.DrawTriangle3D(C2, C3, C0, Draw3D.ColorR, Draw3D.ColorG, Draw3D.ColorB);
}

}  // namespace veltrane
