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
  const long double product = std::fabs(static_cast<long double>(Cosine)) * Channel;
  if (!(product < 256)) return static_cast<uint8_t>(TruncToInt32(product));
  int32_t whole = static_cast<int32_t>(std::fabs(Cosine) * Channel);
  if (whole > product) {
    --whole;
  } else if (whole + 1 <= product) {
    ++whole;
  }
  return static_cast<uint8_t>(whole);
}

}  // namespace

TFacetVectors FacetVectors(const TFacet& F, const TPoint3D& Eye) {
  const TPoint3D& c0 = F.Corner[0];
  const TPoint3D& c1 = F.Corner[1];
  const TPoint3D& c2 = F.Corner[2];
  TPoint3D a, b;
  TFacetVectors v;
  VectorDiff(c1, c2, a);
  VectorDiff(c1, c0, b);
  CrossProduct(a, b, v.Normal);
  VectorDiff(c1, Eye, v.ToEye);
  return v;
}

TFacetColour LitColour(bool Front, double LightCosine) {
  return LitColour(Front, LightCosine, TFacetColours{});
}

// Front and back come from the geometry alone, whatever the colours are.
TFacetColour LitColour(bool Front, double LightCosine, const TFacetColours& Colours) {
  const TFacetColour base = Front ? Colours.Front : Colours.Back;
  // Lit only when the light falls on the side that the eye sees.
  const bool lit = Front ? LightCosine > 0 : LightCosine < 0;
  if (!lit) return kUnlit;
  // Put together in a register: a colour built byte by byte in memory is
  // read back as a word before the byte stores can be forwarded.
  const uint32_t packed = ScaleChannel(LightCosine, base.R) |
                          ScaleChannel(LightCosine, base.G) << 8 |
                          uint32_t{ScaleChannel(LightCosine, base.B)} << 16;
  TFacetColour colour;
  std::memcpy(&colour, &packed, sizeof colour);
  return colour;
}

}  // namespace veltrane
