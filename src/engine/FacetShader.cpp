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
  const long double dot = DotProduct(A, B);
  if (!(dot > 0)) return false;
  const long double lengthB2 = static_cast<long double>(LengthB) * LengthB;
  if (dot * dot > SquaresA * lengthB2 * 0x1p-2000L) return true;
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
TFacetColour TFacetShader::Shade(const TFacet& F, const TFacetColours& Colours) const {
  const TFacetVectors v = FacetVectors(F, draw3d_.Eye);
  const TPoint3D& normal = v.Normal;
  const TPoint3D& toEye = v.ToEye;

  std::optional<double> normalLength;
  bool front;
  const long double toEyeSquares = SquaredLength(toEye);
  if (toEyeSquares > 1e-40L && toEyeSquares < 1e600L) {
    // |ToEye| is finite and past the guard: CosAngle goes on to |Normal|.
    normalLength = VectorLength(normal);
    front = *normalLength >= kShortestDirection &&
            CosinePositive(toEye, toEyeSquares, normal, *normalLength);
  } else {
    front = CosAngle(toEye, normal) > 0;
  }

  const double lightLength = light_length_ ? *light_length_ : VectorLength(draw3d_.LightDir);
  double lightCosine = 0;
  if (lightLength >= kShortestDirection) {
    if (!normalLength) normalLength = VectorLength(normal);
    if (*normalLength >= kShortestDirection)
      lightCosine = Cosine(draw3d_.LightDir, normal, lightLength, *normalLength);
  }
  return LitColour(front, lightCosine, Colours);
}

}  // namespace veltrane
