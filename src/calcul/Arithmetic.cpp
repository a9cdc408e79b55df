#include "calcul/Arithmetic.h"

#include <algorithm>
#include <cmath>

#include "calcul/SlotArithmetic.h"
#include "common/FloatError.h"

namespace veltrane {

namespace {

// Rounding to nearest is symmetric, so the steps with a negative base give the
// steps with its magnitude, the sign alternating: the magnitude is worked out
// and the sign of the last step put back at the end.
double WithSignOfSteps(double magnitude, bool negative) {
  return negative ? -magnitude : magnitude;
}

// The power in one go, for an exponent whose steps would take too long: past
// 2^20 steps of one power, or once the evaluation or the rendering has spent
// its steps (each budget is well above 2^20 steps). No shortcut gives the bits
// of hundreds of millions of roundings without taking them, so past that bound
// the power is computed by the more accurate method instead: the wide
// exponential keeps the result within a unit in the last place of the true
// power, where the rounded steps drift much further (about 5e-11 of the value
// after two billion steps). Overflow is raised as the steps would raise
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

// How far a run of steps got.
struct TStepsTaken {
  int64_t Count = 0;
  bool Settled = false;  // a step left the magnitude unchanged
};

// Up to Allowed steps on p. Each step is the wide product (quotient) stored
// to double, taken by the operators' shortcut, which gives the same bits and
// faults. The sequence of magnitudes is deterministic: once a step leaves the
// magnitude unchanged (at 1, at zero, or wherever the rounding holds it)
// every later step would too, and the remaining steps need not be taken.
template <bool Divide>
[[gnu::always_inline]] inline TStepsTaken TakeStepsBody(double& p, double magnitude,
                                                        int64_t allowed) {
  for (int64_t done = 0; done < allowed; ++done) {
    const double next = Divide ? SlotQuotient(p, magnitude) : SlotProduct(p, magnitude);
    if (next == p) return {done + 1, true};
    p = next;
  }
  return {allowed, false};
}

// The same compiled for processors with the fused multiply-add, which the
// shortcut then uses as one instruction.
template <bool Divide>
[[gnu::target("fma")]] TStepsTaken TakeStepsWithFma(double& p, double magnitude, int64_t allowed) {
  return TakeStepsBody<Divide>(p, magnitude, allowed);
}

template <bool Divide>
TStepsTaken TakeStepsPlain(double& p, double magnitude, int64_t allowed) {
  return TakeStepsBody<Divide>(p, magnitude, allowed);
}

TStepsTaken TakeSteps(double& p, double magnitude, int64_t allowed, bool divide) {
  static const bool hasFma = __builtin_cpu_supports("fma");
  if (hasFma) {
    return divide ? TakeStepsWithFma<true>(p, magnitude, allowed)
                  : TakeStepsWithFma<false>(p, magnitude, allowed);
  }
  return divide ? TakeStepsPlain<true>(p, magnitude, allowed)
                : TakeStepsPlain<false>(p, magnitude, allowed);
}

// The steps Budget still allows a power of Steps steps. Once the rendering's
// steps are spent its long powers go in one go; a short one would only be
// slower so, and keeps its steps (the evaluation's own budget still holds).
int64_t StepsAllowed(const TPowerBudget& budget, int64_t steps) {
  int64_t left = std::max<int64_t>(budget.StepsLeft, 0);
  if (budget.RenderingStepsLeft != nullptr && steps > kShortPowerSteps)
    left = std::min(left, std::max<int64_t>(*budget.RenderingStepsLeft, 0));
  return left;
}

void Spend(TPowerBudget& budget, int64_t steps) {
  budget.StepsLeft -= steps;
  if (budget.RenderingStepsLeft != nullptr) *budget.RenderingStepsLeft -= steps;
}

// |n| steps from 1. The last bit depends on the rounding of every step, so the
// steps are kept while the limits of Budget allow.
double WholePower(double base, int64_t n, TPowerBudget& budget) {
  const bool divide = n < 0;
  const int64_t steps = divide ? -n : n;
  const bool negative = std::signbit(base) && steps % 2 == 1;
  const double magnitude = std::fabs(base);
  // The first step divides by zero; the shortcut must never see that divisor.
  if (divide && magnitude == 0) RaiseFault(TFault::DivisionByZero);
  const int64_t allowed = std::min({steps, kExactPowerSteps, StepsAllowed(budget, steps)});
  double p = 1;
  const TStepsTaken taken = TakeSteps(p, magnitude, allowed, divide);
  Spend(budget, taken.Count);
  const bool exact = taken.Settled || allowed == steps;
  return WithSignOfSteps(exact ? p : PowerInOneGo(magnitude, n), negative);
}

// The exponent truncated to 32 bits, as TruncToInt32 gives it: a conversion
// of the double itself where it fits, rather than the wide format's much
// slower rounding; beyond 32 bits TruncToInt32 raises the invalid operation.
int32_t TruncatedExponent(double exponent) {
  if (exponent > -2147483649.0 && exponent < 2147483648.0) return static_cast<int32_t>(exponent);
  return TruncToInt32(exponent);
}

}  // namespace

double Power(double Base, double Exponent, TPowerBudget& Budget) {
  if (Exponent == 0) return 1;
  const int32_t n = TruncatedExponent(Exponent);
  if (n == Exponent) return WholePower(Base, n, Budget);
  // ln 1 is exactly 0 and so is its product with any exponent, whose
  // exponential is exactly 1: a chain of powers that has come to 1 costs no
  // more exponentials.
  if (Base <= 0 || Base == 1) return 1;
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
