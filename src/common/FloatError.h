// The exception of every fault and refusal of a rendering.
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
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace veltrane {

enum class TFault { DivisionByZero, Overflow, InvalidOperation, Refused };

// Where a rendering met a fault, or why it refused itself, as data: each
// edge says it in its user's words (the tools' options, a panel file's keys),
// while the message stays the one the panel's box shows.
struct TFaultPlace {
  std::string Stage;  // what the rendering was doing, "evaluating" say
  int Formula = -1;   // the formula evaluated: 0, 1, 2 for x, y, z; -1 for none
  bool AtPoint = false;
  double R = 0;  // the grid point, when AtPoint
  double S = 0;
  std::vector<std::string> Fields;  // the panel keys to change ("r1", "r2")
  int Surface = -1;                 // the scene's surface, from 0; -1: the panel's alone
};

class EFloatError : public std::runtime_error {
 public:
  EFloatError(TFault Fault, const std::string& Message)
      : std::runtime_error(Message), fault_(Fault) {}
  explicit EFloatError(TFault Fault) : EFloatError(Fault, DefaultMessage(Fault)) {}

  TFault Fault() const { return fault_; }

  // Where it happened, or null when no stage said. The innermost stage that
  // knows says it: a place already set stays.
  const TFaultPlace* Place() const { return place_.get(); }
  void SetPlace(TFaultPlace Place) {
    if (!place_) place_ = std::make_shared<const TFaultPlace>(std::move(Place));
  }
  // Names the surface of a scene where it happened, within any place set.
  void SetSurface(int Surface) {
    TFaultPlace place = place_ ? *place_ : TFaultPlace{};
    place.Surface = Surface;
    place_ = std::make_shared<const TFaultPlace>(std::move(place));
  }

  static const char* DefaultMessage(TFault Fault) {
    switch (Fault) {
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
  // Shared, so that the exception copies without failing, as it must.
  std::shared_ptr<const TFaultPlace> place_;
};

[[noreturn]] inline void RaiseFault(TFault Fault) {
  throw EFloatError(Fault);
}

// Stores a wide intermediate as a double, as the platform's store instruction
// would: a value beyond the double range overflows, a NaN is an invalid
// operation. Values that round to a subnormal or to zero are not faults.
// A NaN stays a NaN when stored, so one test of the stored double finds
// both faults: fewer instructions on the way of every value.
inline double StoreDouble(long double Value) {
  const double stored = static_cast<double>(Value);
  if (!std::isfinite(stored))
    RaiseFault(std::isnan(stored) ? TFault::InvalidOperation : TFault::Overflow);
  return stored;
}

// A / B with the platform's trapping: x / 0 is a division by zero, 0 / 0 an
// invalid operation. The quotient carries a 64-bit significand.
inline long double Divide(long double A, long double B) {
  if (B == 0)
    RaiseFault(A == 0 || std::isnan(A) ? TFault::InvalidOperation : TFault::DivisionByZero);
  return A / B;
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
inline int32_t RoundToInt32(long double Value) {
  if (!(std::fabs(Value) < 0x1p62L)) RaiseFault(TFault::InvalidOperation);
  const int64_t rounded = std::llrint(Value);
  if (rounded < INT32_MIN || rounded > INT32_MAX) RaiseFault(TFault::InvalidOperation);
  return static_cast<int32_t>(rounded);
}

// Truncate toward zero to a 32-bit signed integer; out of range is invalid.
inline int32_t TruncToInt32(long double Value) {
  const long double truncated = std::trunc(Value);
  if (!(truncated >= -2147483648.0L && truncated <= 2147483647.0L)) {
    RaiseFault(TFault::InvalidOperation);
  }
  return static_cast<int32_t>(std::llrint(truncated));  // whole already: exact
}

}  // namespace veltrane
