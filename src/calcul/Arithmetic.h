// The two arithmetic functions of group reduction.
#pragma once

#include <cstdint>

namespace veltrane {

// A whole power multiplies out at most this many steps one by one, each step
// rounded to a double; a larger exponent that has not settled by then (on a
// repeating value, a zero or an overflow) is computed in one go instead.
inline constexpr int64_t kExactPowerSteps = int64_t{1} << 20;
// One evaluation multiplies out at most this many steps in all, so that a
// formula made of many such powers still ends in a fraction of a second.
inline constexpr int64_t kEvaluationPowerSteps = int64_t{1} << 22;

// A rendering multiplies out at most this many steps in all, over every
// evaluation of its corners, so that a rendering of formulas whose long powers
// change from corner to corner still ends well within a second.
inline constexpr int64_t kRenderingPowerSteps = int64_t{1} << 26;

// A whole power of at most this many steps costs no more than the power in
// one go, so it is multiplied out even when the rendering's steps are spent.
inline constexpr int64_t kShortPowerSteps = 32;

// The steps an evaluation has left for multiplying out whole powers, and,
// during a rendering, the steps that the whole rendering has left (shared by
// all its evaluations; none outside a rendering).
struct TPowerBudget {
  int64_t StepsLeft = kEvaluationPowerSteps;
  int64_t* RenderingStepsLeft = nullptr;
};

// Base to the power Exponent. A whole exponent multiplies (or, negative,
// divides) step by step, each step rounded to a double, within the limits
// above (every step taken counts against both budgets, and a short power needs
// none of the rendering's); past them the power is exp(Exponent * ln |Base|)
// with a 64-bit significand and the sign that the steps would give. A fractional exponent uses
// exp(Exponent * ln Base) for Base > 0 and gives 1 for Base <= 0. Raises EFloatError for Base 0
// with a negative whole exponent (division by zero), an exponent beyond 32 bits (invalid operation)
// and a result beyond the double range (overflow).
double Power(double Base, double Exponent, TPowerBudget& Budget);

// The same with a budget of its own.
double Power(double Base, double Exponent);

// 1 * 2 * ... * n for n the whole part of X, in 32-bit arithmetic that wraps
// like the machine's from 13 on; 1 for X <= 1. X must fit 32 bits.
int32_t Factorial(double X);

}  // namespace veltrane
