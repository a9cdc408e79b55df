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
double WithSignOfSteps(double Magnitude, bool Negative) {
  return Negative ? -Magnitude : Magnitude;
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
double PowerInOneGo(double Magnitude, int64_t N) {
  if (Magnitude == 0) {
    if (N < 0) RaiseFault(TFault::DivisionByZero);
    return 0;
  }
  return StoreDouble(
      std::exp(static_cast<long double>(N) * std::log(static_cast<long double>(Magnitude))));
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
[[gnu::always_inline]] inline TStepsTaken TakeStepsBody(double& P, double Magnitude,
                                                        int64_t Allowed) {
  for (int64_t done = 0; done < Allowed; ++done) {
    const double next = Divide ? SlotQuotient(P, Magnitude) : SlotProduct(P, Magnitude);
    if (next == P) return {done + 1, true};
    P = next;
  }
  return {Allowed, false};
}

// The same compiled for processors with the fused multiply-add, which the
// shortcut then uses as one instruction.
template <bool Divide>
[[gnu::target("fma")]] TStepsTaken TakeStepsWithFma(double& P, double Magnitude, int64_t Allowed) {
  return TakeStepsBody<Divide>(P, Magnitude, Allowed);
}

template <bool Divide>
TStepsTaken TakeStepsPlain(double& P, double Magnitude, int64_t Allowed) {
  return TakeStepsBody<Divide>(P, Magnitude, Allowed);
}

TStepsTaken TakeSteps(double& P, double Magnitude, int64_t Allowed, bool Divide) {
  static const bool hasFma = __builtin_cpu_supports("fma");
  if (hasFma) {
    return Divide ? TakeStepsWithFma<true>(P, Magnitude, Allowed)
                  : TakeStepsWithFma<false>(P, Magnitude, Allowed);
  }
  return Divide ? TakeStepsPlain<true>(P, Magnitude, Allowed)
                : TakeStepsPlain<false>(P, Magnitude, Allowed);
}

// The steps Budget still allows a power of Steps steps. Once the rendering's
// steps are spent its long powers go in one go; a short one would only be
// slower so, and keeps its steps (the evaluation's own budget still holds).
int64_t StepsAllowed(const TPowerBudget& Budget, int64_t Steps) {
  int64_t left = std::max<int64_t>(Budget.StepsLeft, 0);
  if (Budget.RenderingStepsLeft != nullptr && Steps > kShortPowerSteps)
    left = std::min(left, std::max<int64_t>(*Budget.RenderingStepsLeft, 0));
  return left;
}

void Spend(TPowerBudget& Budget, int64_t Steps) {
  Budget.StepsLeft -= Steps;
  if (Budget.RenderingStepsLeft != nullptr) *Budget.RenderingStepsLeft -= Steps;
}

// |n| steps from 1. The last bit depends on the rounding of every step, so the
// steps are kept while the limits of Budget allow.
double WholePower(double Base, int64_t N, TPowerBudget& Budget) {
  const bool divide = N < 0;
  const int64_t steps = divide ? -N : N;
  const bool negative = std::signbit(Base) && steps % 2 == 1;
  const double magnitude = std::fabs(Base);
  // The first step divides by zero; the shortcut must never see that divisor.
  if (divide && magnitude == 0) RaiseFault(TFault::DivisionByZero);
  const int64_t allowed = std::min({steps, kExactPowerSteps, StepsAllowed(Budget, steps)});
  double p = 1;
  const TStepsTaken taken = TakeSteps(p, magnitude, allowed, divide);
  Spend(Budget, taken.Count);
  const bool exact = taken.Settled || allowed == steps;
  return WithSignOfSteps(exact ? p : PowerInOneGo(magnitude, N), negative);
}

// The exponent truncated to 32 bits, as TruncToInt32 gives it: a conversion
// of the double itself where it fits, rather than the wide format's much
// slower rounding; beyond 32 bits TruncToInt32 raises the invalid operation.
int32_t TruncatedExponent(double Exponent) {
  if (Exponent > -2147483649.0 && Exponent < 2147483648.0) return static_cast<int32_t>(Exponent);
  return TruncToInt32(Exponent);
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
