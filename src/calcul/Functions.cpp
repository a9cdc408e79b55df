#include "calcul/Functions.h"

#include <cmath>

#include "calcul/Arithmetic.h"
#include "calcul/Codes.h"
#include "calcul/Messages.h"
#include "common/FloatError.h"

namespace veltrane {

namespace {

constexpr long double kHalfPi = 1.570796326794896619231321691639751442L;
// The arcsine and arccosine at -1 and 1 are these stored values, not computed.
constexpr double kArcSinOfOne = 1.5707963267948966;
constexpr double kArcCosOfMinusOne = 3.141592653589793;
// The largest argument whose 32-bit factorial does not wrap.
constexpr double kLargestFactorial = 12;

double Fail(std::string& Message, const char* Text) {
  Message = Text;
  return 0;
}

// arctan(x / sqrt(1 - x*x)) for |x| < 1, with a 64-bit significand throughout.
long double ArcSinInside(double X) {
  const long double wide = X;
  return std::atan(wide / std::sqrt(1.0L - wide * wide));
}

double ArcSin(double X, std::string& Message) {
  if (std::fabs(X) > 1) return Fail(Message, kMsgArcSin);
  if (X == -1) return -kArcSinOfOne;
  if (X == 1) return kArcSinOfOne;
  return StoreDouble(ArcSinInside(X));
}

double ArcCos(double X, std::string& Message) {
  if (std::fabs(X) > 1) return Fail(Message, kMsgArcCos);
  if (X == -1) return kArcCosOfMinusOne;
  if (X == 1) return 0;
  return StoreDouble(kHalfPi - ArcSinInside(X));
}

double Tangent(double X, std::string& Message) {
  const long double cosine = std::cos(static_cast<long double>(X));
  if (cosine == 0) return Fail(Message, kMsgTangent);
  return StoreDouble(std::sin(static_cast<long double>(X)) / cosine);
}

// The argument must be a whole number above 0. One beyond 32 bits is a fault
// of the truncation; from 13 on the 32-bit product would wrap to a wrong value,
// which is refused like any other bad argument.
double FactorialOf(double X, std::string& Message) {
  if (!(X > 0) || X != std::trunc(X)) return Fail(Message, kMsgFactorial);
  TruncToInt32(X);
  if (X > kLargestFactorial) return Fail(Message, kMsgFactorial);
  return Factorial(X);
}

}  // namespace

double ApplyFunction(unsigned char Code, double X, std::string& Message) {
  const long double x = X;
  switch (Code) {
    case kCodeSin:
      return StoreDouble(std::sin(x));
    case kCodeCos:
      return StoreDouble(std::cos(x));
    case kCodeExp:
      return StoreDouble(std::exp(x));
    case kCodeLn:
      if (X <= 1e-10L) return Fail(Message, kMsgLogarithm);
      return StoreDouble(std::log(x));
    case kCodeArcTan:
      return StoreDouble(std::atan(x));
    case kCodeTan:
      return Tangent(X, Message);
    case kCodeSqr:
      return StoreDouble(x * x);
    case kCodeSqrt:
      if (X < 0) return Fail(Message, kMsgSquareRoot);
      return StoreDouble(std::sqrt(x));
    case kCodeAbs:
      return std::fabs(X);
    case kCodeArcSin:
      return ArcSin(X, Message);
    case kCodeArcCos:
      return ArcCos(X, Message);
    case kCodeFactorial:
      return FactorialOf(X, Message);
  }
  return X;  // not a function code; the reduction never passes one
}

}  // namespace veltrane
