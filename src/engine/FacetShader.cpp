#include "engine/FacetShader.h"

#include "common/FloatError.h"
#include "graph3d/Vectors.h"

namespace veltrane {

namespace {

// CosAngle(A, B) > 0 for an A whose squared length lies well inside the
// double range, so that its length neither overflows nor falls under the
// guard, and a B whose length is past the guard. Only the quotient's sign and
// size matter: it is positive once stored unless it lies below the smallest
// double, and with dot^2 above |A|^2 |B|^2 2^-2000 it lies near 2^-1000 at
// the least. Closer to that edge the cosine is computed as CosAngle does.
bool CosinePositive(const TPoint3D& A, long double SquaresA, const TPoint3D& B, double LengthB) {
  const long double Dot = DotProduct(A, B);
  if (!(Dot > 0)) return false;
  const long double LengthB2 = static_cast<long double>(LengthB) * LengthB;
  if (Dot * Dot > SquaresA * LengthB2 * 0x1p-2000L) return true;
  return CosAngle(A, B) > 0;
}

// The 64-bit-significand cosine of CosAngle, for lengths past the guard.
double Cosine(const TPoint3D& A, const TPoint3D& B, double LengthA, double LengthB) {
  return StoreDouble(static_cast<long double>(DotProduct(A, B)) / LengthA / LengthB);
}

}  // namespace

TFacetShader::TFacetShader(const TDraw3D& Draw3D) : draw3d_(Draw3D) {
  try {
    light_length_ = VectorLength(Draw3D.LightDir);
  } catch (const EFloatError&) {
    // Every facet finds it again, and faults as ShadeFacet does.
  }
}

// The steps of ShadeFacet, in its order wherever a fault can arise: the
// vectors, |ToEye|, |Normal|, ToEye . Normal, |LightDir|, LightDir . Normal.
TFacetColour TFacetShader::Shade(const TFacet& F) const {
  const TFacetVectors V = FacetVectors(F, draw3d_.Eye);
  const TPoint3D& Normal = V.Normal;
  const TPoint3D& ToEye = V.ToEye;

  std::optional<double> NormalLength;
  bool Front;
  const long double ToEyeSquares = SquaredLength(ToEye);
  if (ToEyeSquares > 1e-40L && ToEyeSquares < 1e600L) {
    // |ToEye| is finite and past the guard: CosAngle goes on to |Normal|.
    NormalLength = VectorLength(Normal);
    Front = *NormalLength >= kShortestDirection &&
            CosinePositive(ToEye, ToEyeSquares, Normal, *NormalLength);
  } else {
    Front = CosAngle(ToEye, Normal) > 0;
  }

  const double LightLength = light_length_ ? *light_length_ : VectorLength(draw3d_.LightDir);
  double LightCosine = 0;
  if (LightLength >= kShortestDirection) {
    if (!NormalLength) NormalLength = VectorLength(Normal);
    if (*NormalLength >= kShortestDirection)
      LightCosine = Cosine(draw3d_.LightDir, Normal, LightLength, *NormalLength);
  }
  return LitColour(Front, LightCosine);
}

}  // namespace veltrane
