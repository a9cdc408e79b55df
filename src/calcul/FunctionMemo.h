// Remembered results of the costly functions of the function table. A
// function's result is a pure function of its code and its argument's bits,
// so a remembered result is the very double the function would return. On
// a surface grid the same r and s values come back at many points.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "calcul/Codes.h"
#include "calcul/Functions.h"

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

 private:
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
  static bool IsWorthRemembering(unsigned char code) {
    return code != kCodeSqr && code != kCodeAbs && code != kCodeFactorial;
  }

  static size_t Set(unsigned char code, uint64_t bits) {
    const uint64_t mixed = (bits ^ (uint64_t{code} << 56)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(mixed >> (64 - kSetBits));
  }

  std::array<TEntry, (size_t{1} << kSetBits) * kWays> entries_{};
};

}  // namespace veltrane
