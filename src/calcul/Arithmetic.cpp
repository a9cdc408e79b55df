#include "calcul/Arithmetic.h"

#include <algorithm>
#include <cmath>

#include "common/FloatError.h"

namespace veltrane {

namespace {

// One step of a whole power, as a wide product or quotient stored to double.
double PowerStep(double p, double base, bool divide) {
  return StoreDouble(divide ? Divide(p, base) : static_cast<long double>(p) * base);
}

// Rounding to nearest is symmetric, so the steps with a negative base give the
// steps with its magnitude, the sign alternating: the magnitude is worked out
// and the sign of the last step put back at the end.
double WithSignOfSteps(double magnitude, bool negative) {
  return negative ? -magnitude : magnitude;
}

// The power in one go, for an exponent whose steps would take too long: the
// wide exponential keeps the result within a unit in the last place of the
// true power, where the rounded steps drift much further (about 5e-11 of the
// value after two billion steps). Overflow is raised as the steps would raise
// it; a result below the double range is 0, where the steps come down to 0 or
// to a subnormal that the rounding holds.
double PowerInOneGo(double magnitude, int64_t n) {
  if (magnitude == 0) {
    if (n < 0) RaiseFault(TFault::DivisionByZero);
    return 0;
  }
  return StoreDouble(
      std::exp(static_cast<long double>(n) * std::log(static_cast<long double>(magnitude))));
}

// |n| steps from 1. The last bit depends on the rounding of every step, so the
// steps are kept while the limits of Budget allow. The sequence of magnitudes
// is deterministic: once a step leaves the magnitude unchanged (at 1, at zero,
// or wherever the rounding holds it) every later step would too, and the
// remaining steps need not be taken.
double WholePower(double base, int64_t n, TPowerBudget& budget) {
  const bool divide = n < 0;
  const int64_t steps = divide ? -n : n;
  const bool negative = std::signbit(base) && steps % 2 == 1;
  const double magnitude = std::fabs(base);
  const int64_t allowed =
      std::min({steps, kExactPowerSteps, std::max<int64_t>(budget.StepsLeft, 0)});
  double p = 1;
  for (int64_t done = 0; done < allowed; ++done) {
    const double next = PowerStep(p, magnitude, divide);
    if (next == p) {
      budget.StepsLeft -= done + 1;
      return WithSignOfSteps(p, negative);
    }
    p = next;
  }
  budget.StepsLeft -= allowed;
  return WithSignOfSteps(allowed == steps ? p : PowerInOneGo(magnitude, n), negative);
}

}  // namespace

double Power(double Base, double Exponent, TPowerBudget& Budget) {
  if (Exponent == 0) return 1;
  const int32_t n = TruncToInt32(Exponent);
  if (n == Exponent) return WholePower(Base, n, Budget);
  if (Base <= 0) return 1;
  return StoreDouble(
      std::exp(static_cast<long double>(Exponent) * std::log(static_cast<long double>(Base))));
}

double Power(double Base, double Exponent) {
  TPowerBudget budget;
  return Power(Base, Exponent, budget);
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
