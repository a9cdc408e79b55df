// The one exception type of the whole system.
//
// The platform this program was designed for traps three floating-point
// faults (division by zero, overflow, invalid operation) and turns them into
// errors that abandon the running handler. Here every such fault is detected
// explicitly where it would happen and raised as EFloatError, so that no NaN
// or infinity is ever stored and no conversion to an integer is ever undefined
// behaviour. A rendering refused before it starts (a grid that would never
// end) uses the same type with a message of its own.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace veltrane {

enum class TFault { DivisionByZero, Overflow, InvalidOperation, Refused };

class EFloatError : public std::runtime_error {
 public:
  EFloatError(TFault fault, const std::string& message)
      : std::runtime_error(message), fault_(fault) {}
  explicit EFloatError(TFault fault) : EFloatError(fault, DefaultMessage(fault)) {}

  TFault Fault() const { return fault_; }

  static const char* DefaultMessage(TFault fault) {
    switch (fault) {
      case TFault::DivisionByZero:
        return "Floating point division by zero";
      case TFault::Overflow:
        return "Floating point overflow";
      case TFault::InvalidOperation:
        return "Invalid floating point operation";
      case TFault::Refused:
        break;
    }
    return "Rendering refused";
  }

 private:
  TFault fault_;
};

[[noreturn]] inline void RaiseFault(TFault fault) {
  throw EFloatError(fault);
}

// Stores a wide intermediate as a double, as the platform's store instruction
// would: a value beyond the double range overflows, a NaN is an invalid
// operation. Values that round to a subnormal or to zero are not faults.
// A NaN stays a NaN when stored, so one test of the stored double finds
// both faults: fewer instructions on the way of every value.
inline double StoreDouble(long double value) {
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored))
    RaiseFault(std::isnan(stored) ? TFault::InvalidOperation : TFault::Overflow);
  return stored;
}

// a / b with the platform's trapping: x / 0 is a division by zero, 0 / 0 an
// invalid operation. The quotient carries a 64-bit significand.
inline long double Divide(long double a, long double b) {
  if (b == 0)
    RaiseFault(a == 0 || std::isnan(a) ? TFault::InvalidOperation : TFault::DivisionByZero);
  return a / b;
}

// Round half to even to a 32-bit signed integer; a value that does not fit
// (or a NaN) is an invalid operation, never undefined behaviour.
//
// Both conversions go through llrint, which rounds in the default mode (ties
// to even) with one x87 store. A plain cast truncates, and on x87 that means
// switching the rounding mode of the control word there and back around the
// store, which waits for every floating-point operation in flight: it made
// the pixel mapping of a rendering some ten times slower. Within 2^62 the
// 64-bit conversion cannot overflow.
inline int32_t RoundToInt32(long double value) {
  if (!(std::fabs(value) < 0x1p62L)) RaiseFault(TFault::InvalidOperation);
  const int64_t rounded = std::llrint(value);
  if (rounded < INT32_MIN || rounded > INT32_MAX) RaiseFault(TFault::InvalidOperation);
  return static_cast<int32_t>(rounded);
}

// Truncate toward zero to a 32-bit signed integer; out of range is invalid.
inline int32_t TruncToInt32(long double value) {
  const long double truncated = std::trunc(value);
  if (!(truncated >= -2147483648.0L && truncated <= 2147483647.0L)) {
    RaiseFault(TFault::InvalidOperation);
  }
  return static_cast<int32_t>(std::llrint(truncated));  // whole already: exact
}

}  // namespace veltrane
