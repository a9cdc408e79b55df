// The vector helpers. Every intermediate carries a 64-bit significand and is
// rounded to double only when stored; a product or square beyond the double
// range is an overflow on that store. Inputs are read in full before the
// result is written, so a result may overwrite an input. Inline: the shading
// calls them for every facet, and a call passes its wide values through
// memory.
#pragma once

#include <cmath>

#include "common/FloatError.h"
#include "graph3d/Points.h"

namespace veltrane {

// R = B - A, the vector from A to B.
inline void VectorDiff(const TPoint3D& A, const TPoint3D& B, TPoint3D& R) {
  // Read everything first: R may be A or B.
  const long double x = static_cast<long double>(B.x) - A.x;
  const long double y = static_cast<long double>(B.y) - A.y;
  const long double z = static_cast<long double>(B.z) - A.z;
  R.x = StoreDouble(x);
  R.y = StoreDouble(y);
  R.z = StoreDouble(z);
}

inline double DotProduct(const TPoint3D& A, const TPoint3D& B) {
  const long double sum = static_cast<long double>(A.x) * B.x +
                          static_cast<long double>(A.y) * B.y + static_cast<long double>(A.z) * B.z;
  return StoreDouble(sum);
}

// R = A x B, right-handed.
inline void CrossProduct(const TPoint3D& A, const TPoint3D& B, TPoint3D& R) {
  // The factor order of each term is the one of the original formulas.
  const long double x = static_cast<long double>(A.y) * B.z - static_cast<long double>(B.y) * A.z;
  const long double y = static_cast<long double>(A.z) * B.x - static_cast<long double>(A.x) * B.z;
  const long double z = static_cast<long double>(A.x) * B.y - static_cast<long double>(B.x) * A.y;
  R.x = StoreDouble(x);
  R.y = StoreDouble(y);
  R.z = StoreDouble(z);
}

// A.x A.x + A.y A.y + A z A z with a 64-bit significand, not stored.
inline long double SquaredLength(const TPoint3D& A) {
  return static_cast<long double>(A.x) * A.x + static_cast<long double>(A.y) * A.y +
         static_cast<long double>(A.z) * A.z;
}

inline double VectorLength(const TPoint3D& A) {
  return StoreDouble(std::sqrt(SquaredLength(A)));
}

// The shortest length that CosAngle takes for a direction, held in the wide
// format like every constant.
inline constexpr long double kShortestDirection = 1e-25L;

// Cosine of the angle between A and B; 0 when either is shorter than 1e-25.
inline double CosAngle(const TPoint3D& A, const TPoint3D& B) {
  // The guard compares the lengths themselves, strictly: 1e-25 counts as a
  // direction.
  const double lengthA = VectorLength(A);
  if (lengthA < kShortestDirection) return 0;
  const double lengthB = VectorLength(B);
  if (lengthB < kShortestDirection) return 0;
  // Divide by |A| first, then by |B|: the order decides the last bit.
  const long double cosine = static_cast<long double>(DotProduct(A, B)) / lengthA / lengthB;
  return StoreDouble(cosine);
}

}  // namespace veltrane
