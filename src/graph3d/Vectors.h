// The five vector helpers. Inputs are read in full before the result is
// written, so a result may overwrite an input.
#pragma once

#include "graph3d/Points.h"

namespace veltrane {

// R = B - A, the vector from A to B.
void VectorDiff(const TPoint3D& A, const TPoint3D& B, TPoint3D& R);
double DotProduct(const TPoint3D& A, const TPoint3D& B);
// R = A x B, right-handed.
void CrossProduct(const TPoint3D& A, const TPoint3D& B, TPoint3D& R);
double VectorLength(const TPoint3D& A);
// A.x A.x + A.y A.y + A z A z with a 64-bit significand, not stored.
long double SquaredLength(const TPoint3D& A);
// The shortest length that CosAngle takes for a direction, held in the wide
// format like every constant.
inline constexpr long double kShortestDirection = 1e-25L;
// Cosine of the angle between A and B; 0 when either is shorter than 1e-25.
double CosAngle(const TPoint3D& A, const TPoint3D& B);

}  // namespace veltrane
