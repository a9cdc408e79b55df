#include "calcul/Arithmetic.h"

#include <cmath>

#include "common/FloatError.h"

namespace veltrane {

namespace {

// One step of a whole power, as a wide product or quotient stored to double.
double PowerStep(double p, double base, bool divide) {
  return StoreDouble(divide ? Divide(p, base) : static_cast<long double>(p) * base);
}

// |n| steps from 1. The last bit depends on the rounding of every step, so the
// steps are kept; once a step leaves p unchanged every later step would too,
// except that a zero flips its sign at each step by a negative base.
double WholePower(double base, int64_t n) {
  const bool divide = n < 0;
  const int64_t steps = divide ? -n : n;
  double p = 1;
  for (int64_t done = 1; done <= steps; ++done) {
    const double next = PowerStep(p, base, divide);
    if (next == p) {
      const bool flips = next == 0 && base < 0 && (steps - done) % 2 == 1;
      return flips ? -next : next;
    }
    p = next;
  }
  return p;
}

}  // namespace

double Power(double Base, double Exponent) {
  if (Exponent == 0) return 1;
  const int32_t n = TruncToInt32(Exponent);
  if (n == Exponent) return WholePower(Base, n);
  if (Base <= 0) return 1;
  return StoreDouble(
      std::exp(static_cast<long double>(Exponent) * std::log(static_cast<long double>(Base))));
}

int32_t Factorial(double X) {
  if (X <= 1) return 1;
  const int32_t n = TruncToInt32(X);
  uint32_t product = 1;  // unsigned, so that the wrap is defined
  for (int64_t i = 2; i <= n; ++i)
    product *= static_cast<uint32_t>(i);
  return static_cast<int32_t>(product);
}

}  // namespace veltrane
