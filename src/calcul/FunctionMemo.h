// Remembered results of the costly functions of the function table, and of
// powers with an exponent that is not whole. A function's result is a pure
// function of its code and its argument's bits, so a remembered result is
// the very double the function would return. On a surface grid the same r
// and s values come back at many points.
//
// A power with an exponent that is not whole is exp(Exponent ln Base) or 1,
// a pure function of the two operands' bits too, and costs two wide
// transcendental functions: long chains of them dominate a rendering when
// they depend on one parameter only. A whole exponent is multiplied out
// within budgets that depend on what was evaluated before, so those powers
// are never remembered.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "calcul/Arithmetic.h"
#include "calcul/Codes.h"
#include "calcul/Functions.h"
#include "common/ZeroedArray.h"

namespace veltrane {

class TFunctionMemo {
 public:
  // ApplyFunction(Code, X, Message), remembered when it set no message and
  // raised no fault. Message must be empty on entry, as in the reduction.
  double Apply(unsigned char Code, double X, std::string& Message) {
    if (!IsWorthRemembering(Code)) return ApplyFunction(Code, X, Message);
    uint64_t bits;
    std::memcpy(&bits, &X, sizeof bits);
    TEntry* set = &entries_[Set(Code, bits) * kWays];
    if (set[0].Code == Code && set[0].Bits == bits) return set[0].Result;
    if (set[1].Code == Code && set[1].Bits == bits) return set[1].Result;
    const double result = ApplyFunction(Code, X, Message);
    if (Message.empty()) {  // the newest result first, the older one kept
      set[1] = set[0];
      set[0] = {bits, Code, result};
    }
    return result;
  }

  // Power(Base, Exponent, Budget), remembered when the exponent is not whole
  // and fits 32 bits (beyond, Power raises the invalid operation) and no
  // fault was raised.
  double Power(double Base, double Exponent, TPowerBudget& Budget) {
    if (!(std::fabs(Exponent) < 0x1p31) || std::trunc(Exponent) == Exponent)
      return veltrane::Power(Base, Exponent, Budget);
    uint64_t baseBits, exponentBits;
    std::memcpy(&baseBits, &Base, sizeof baseBits);
    std::memcpy(&exponentBits, &Exponent, sizeof exponentBits);
    TPowerEntry* set = &powers_[PowerSet(baseBits, exponentBits) * kWays];
    for (size_t way = 0; way < kWays; ++way) {
      if (set[way].Base == baseBits && set[way].Exponent == exponentBits) return set[way].Result;
    }
    const double result = veltrane::Power(Base, Exponent, Budget);
    set[1] = set[0];
    set[0] = {baseBits, exponentBits, result};
    return result;
  }

 private:
  // An empty entry's exponent, 0, is whole and never looked up.
  struct TPowerEntry {
    uint64_t Base = 0;
    uint64_t Exponent = 0;
    double Result = 0;
  };
  // A chain of some thousands of powers, at the two parameter values that
  // alternate along a grid band, fits.
  static constexpr int kPowerSetBits = 14;
  static size_t PowerSet(uint64_t Base, uint64_t Exponent) {
    const uint64_t mixed = (Base * 0x9E3779B97F4A7C15ULL) ^ (Exponent * 0xC2B2AE3D27D4EB4FULL);
    return static_cast<size_t>((mixed ^ (mixed >> 29)) >> (64 - kPowerSetBits));
  }

  struct TEntry {
    uint64_t Bits = 0;
    unsigned char Code = 0;  // 0: empty
    double Result = 0;
  };

  // Two entries per set, so that two arguments that meet in one set (on a
  // grid, they come back row after row) do not keep pushing each other out.
  static constexpr int kSetBits = 11;
  static constexpr size_t kWays = 2;

  // The square, the magnitude and the factorial cost less than a look-up.
  static bool IsWorthRemembering(unsigned char Code) {
    return Code != kCodeSqr && Code != kCodeAbs && Code != kCodeFactorial;
  }

  static size_t Set(unsigned char Code, uint64_t Bits) {
    const uint64_t mixed = (Bits ^ (uint64_t{Code} << 56)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(mixed >> (64 - kSetBits));
  }

  // Zero bytes are empty entries. Formulas without such powers never touch
  // the larger table.
  TZeroedArray<TEntry> entries_{(size_t{1} << kSetBits) * kWays};
  TZeroedArray<TPowerEntry> powers_{(size_t{1} << kPowerSetBits) * kWays};
};

}  // namespace veltrane
