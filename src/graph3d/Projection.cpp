// The eye, the light and the projection: central projection onto the picture
// plane through the origin, then the orthographic matrix built from the trace
// triangle of that plane.
#include <cmath>
#include <numbers>
#include <utility>

#include "common/FloatError.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Vectors.h"

namespace veltrane {

namespace {

// Degrees to radians, the factor held in the wide format.
constexpr long double kRadiansPerDegree = std::numbers::pi_v<long double> / 180;

long double Radians(double Degrees) {
  return Degrees * kRadiansPerDegree;
}

// The unit vector at horizontal angle Alpha and elevation Beta (degrees),
// scaled by Factor, each component computed in the wide format.
TPoint3D Direction(double Alpha, double Beta, long double Factor = 1) {
  const long double alpha = Radians(Alpha);
  const long double beta = Radians(Beta);
  TPoint3D result;
  result.x = StoreDouble(Factor * std::cos(alpha) * std::cos(beta));
  result.y = StoreDouble(Factor * std::sin(alpha) * std::cos(beta));
  result.z = StoreDouble(Factor * std::sin(beta));
  return result;
}

// A square root that, like the platform's, refuses a negative operand (such
// as 1 - c*c a hair below zero) instead of producing a NaN.
long double SquareRoot(long double Value) {
  if (Value < 0) RaiseFault(TFault::InvalidOperation);
  return std::sqrt(Value);
}

// Cosine of the angle at Vertex between the rays to P and to Q. Unlike
// CosAngle it has no short-length guard: a zero length divides by zero.
double CosineAt(const TPoint3D& Vertex, const TPoint3D& P, const TPoint3D& Q) {
  TPoint3D toP, toQ;
  VectorDiff(Vertex, P, toP);
  VectorDiff(Vertex, Q, toQ);
  const long double dot = DotProduct(toP, toQ);
  return StoreDouble(Divide(Divide(dot, VectorLength(toP)), VectorLength(toQ)));
}

// The horizontal angle brought into the first quadrant by at most two
// subtractions of 90; both tests are strict.
double ReducedAlpha(double Alpha) {
  double reduced = Alpha;
  if (reduced > 90) reduced -= 90;
  if (reduced > 90) reduced -= 90;
  return reduced;
}

}  // namespace

void TDraw3D::SetLight(TPoint3D& L, double Alpha, double Beta) const {
  L = Direction(Alpha, Beta);
}

void TDraw3D::SetEye(TPoint3D& E, double Alpha, double Beta, double D) {
  ProjKind = TProjectionKind::Central;
  E = Direction(Alpha, Beta, D);
  ViewDir = Direction(Alpha, Beta);

  // Trace triangle of the plane n.X = 1 for the reduced view direction n: it
  // meets the axes in u, v and w; o is the origin.
  const TPoint3D n = Direction(ReducedAlpha(Alpha), Beta);
  const TPoint3D u{StoreDouble(Divide(1, n.x)), 0, 0};
  const TPoint3D v{0, StoreDouble(Divide(1, n.y)), 0};
  const TPoint3D w{0, 0, StoreDouble(Divide(1, n.z))};
  const TPoint3D o{};

  // c1, c2: cosines of the angles that the images of the x and y axes make
  // with the image of the z axis; c3, c4: foreshortening of the x and y axes.
  const double c1 = CosineAt(n, u, w);
  const double c2 = CosineAt(n, v, w);
  const double c3 = CosineAt(u, o, n);
  const double c4 = CosineAt(v, o, n);

  const long double c1l = c1, c2l = c2, c3l = c3, c4l = c4;
  ProjMatrix[0][0] = StoreDouble(-c3l * SquareRoot(1 - c1l * c1l));
  ProjMatrix[0][1] = StoreDouble(c3l * c1l);
  ProjMatrix[1][0] = StoreDouble(c4l * SquareRoot(1 - c2l * c2l));
  ProjMatrix[1][1] = StoreDouble(c4l * c2l);
  ProjMatrix[2][0] = 0;
  ProjMatrix[2][1] = StoreDouble(std::cos(Radians(Beta)));

  if (Alpha > 90) RestoreQuadrant(Alpha);
}

// Turns the matrix built for the reduced angle back to the quadrant of the
// angle as passed in.
void TDraw3D::RestoreQuadrant(double Alpha) {
  if (Alpha >= 270) {
    ProjMatrix[0][0] = -ProjMatrix[0][0];
    ProjMatrix[1][1] = -ProjMatrix[1][1];
    return;
  }
  while (Alpha >= 90) {
    Alpha -= 90;
    std::swap(ProjMatrix[0], ProjMatrix[1]);
    ProjMatrix[0][0] = -ProjMatrix[0][0];
    ProjMatrix[0][1] = -ProjMatrix[0][1];
  }
}

// Q = Eye + k (P - Eye), at the distance |Eye| - 1 from the eye.
void TDraw3D::SphericalPoint(const TPoint3D& P, TPoint3D& Q) const {
  TPoint3D ray;
  VectorDiff(Eye, P, ray);
  const double k =
      StoreDouble(Divide(static_cast<long double>(VectorLength(Eye)) - 1, VectorLength(ray)));
  MoveAlongRay(ray, k, Q);
}

}  // namespace veltrane
