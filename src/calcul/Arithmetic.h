// The two arithmetic functions of group reduction.
#pragma once

#include <cstdint>

namespace veltrane {

// Base to the power Exponent. A whole exponent multiplies (or, negative,
// divides) step by step, each step rounded to a double; a fractional one uses
// exp(Exponent * ln Base) for Base > 0 and gives 1 for Base <= 0. Raises
// EFloatError for Base 0 with a negative whole exponent (division by zero), an
// exponent beyond 32 bits (invalid operation) and a result beyond the double
// range (overflow).
double Power(double Base, double Exponent);

// 1 * 2 * ... * n for n the whole part of X, in 32-bit arithmetic that wraps
// like the machine's from 13 on; 1 for X <= 1. X must fit 32 bits.
int32_t Factorial(double X);

}  // namespace veltrane
