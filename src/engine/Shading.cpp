#include "engine/Shading.h"

#include <cmath>
#include <cstring>

#include "common/FloatError.h"
#include "graph3d/Vectors.h"

namespace veltrane {

namespace {

// The colour scaling truncates toward zero: 0.5 * 143 gives 71, not 72. The
// product of a double and a byte is exact with a 64-bit significand, and its
// truncation is the largest whole number not above it. That number is found
// without switching the x87 rounding mode three times per facet: the double
// product lies within one rounding of the exact one, so its truncation is
// off by at most one, and comparisons with the exact product set it right.
// Beyond the byte range (which a cosine never reaches) the general
// conversion decides, faults included.
uint8_t ScaleChannel(double Cosine, uint8_t Channel) {
  const long double Product = std::fabs(static_cast<long double>(Cosine)) * Channel;
  if (!(Product < 256)) return static_cast<uint8_t>(TruncToInt32(Product));
  int32_t Whole = static_cast<int32_t>(std::fabs(Cosine) * Channel);
  if (Whole > Product) {
    --Whole;
  } else if (Whole + 1 <= Product) {
    ++Whole;
  }
  return static_cast<uint8_t>(Whole);
}

}  // namespace

TFacetVectors FacetVectors(const TFacet& F, const TPoint3D& Eye) {
  const TPoint3D& C0 = F.Corner[0];
  const TPoint3D& C1 = F.Corner[1];
  const TPoint3D& C2 = F.Corner[2];
  TPoint3D A, B;
  TFacetVectors V;
  VectorDiff(C1, C2, A);
  VectorDiff(C1, C0, B);
  CrossProduct(A, B, V.Normal);
  VectorDiff(C1, Eye, V.ToEye);
  return V;
}

TFacetColour LitColour(bool Front, double LightCosine) {
  const TFacetColour Base = Front ? kFrontColour : kBackColour;
  // Lit only when the light falls on the side that the eye sees.
  const bool Lit = Front ? LightCosine > 0 : LightCosine < 0;
  if (!Lit) return kUnlit;
  // Put together in a register: a colour built byte by byte in memory is
  // read back as a word before the byte stores can be forwarded.
  const uint32_t Packed = ScaleChannel(LightCosine, Base.R) |
                          ScaleChannel(LightCosine, Base.G) << 8 |
                          uint32_t{ScaleChannel(LightCosine, Base.B)} << 16;
  TFacetColour Colour;
  std::memcpy(&Colour, &Packed, sizeof Colour);
  return Colour;
}

}  // namespace veltrane
