// Random wide operands that meet the format's edges often: subnormals, the
// largest values, the specials, significands whose low bits are all zero or
// all one (so that sums, products and quotients land on or beside a
// halfway point), and pairs of nearby values (so that differences cancel).
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <utility>

#include "common/WideFormat.h"

namespace veltrane {

class TRandomWide {
 public:
  explicit TRandomWide(uint64_t Seed) : engine_(Seed) {}

  TWideParts Next() {
    if (Below(20) == 0) return Special();
    TWideParts parts{Below(2) == 0, Field(), Significand()};
    if (parts.ExponentField != 0) parts.Significand |= kWideIntegerBit;
    if (parts.ExponentField == 0) parts.Significand &= ~kWideIntegerBit;
    return CanonicalParts(parts);
  }

  // Two operands, the second now and then close to the first.
  std::pair<TWideParts, TWideParts> NextPair() {
    const TWideParts a = Next();
    if (Below(4) != 0 || IsNanParts(a) || IsInfinityParts(a)) return {a, Next()};
    TWideParts b = a;
    b.Negative = Below(2) == 0;
    const int fieldStep = static_cast<int>(Below(5)) - 2;
    if (b.ExponentField > 2 && b.ExponentField < kWideMaxExponentField - 3) {
      b.ExponentField = static_cast<uint16_t>(b.ExponentField + fieldStep);
    }
    b.Significand ^= Bits() >> Below(64);
    if (b.ExponentField != 0) b.Significand |= kWideIntegerBit;
    return {a, CanonicalParts(b)};
  }

 private:
  uint64_t Bits() { return engine_(); }
  uint64_t Below(uint64_t Bound) { return Bits() % Bound; }

  uint16_t Field() {
    switch (Below(6)) {
      case 0:
        return static_cast<uint16_t>(Below(kWideMaxExponentField));  // anywhere finite
      case 1:
        return static_cast<uint16_t>(Below(70));  // the subnormals and just above
      case 2:
        return static_cast<uint16_t>(kWideMaxExponentField - 1 - Below(70));  // near overflow
      case 3:  // near the double's edges
        return static_cast<uint16_t>(kWideExponentBias + (Below(2) == 0 ? 1023 : -1074) +
                                     static_cast<int>(Below(120)) - 60);
      default:  // near 1, where integers and most of the program's values live
        return static_cast<uint16_t>(kWideExponentBias + static_cast<int>(Below(140)) - 70);
    }
  }

  uint64_t Significand() {
    const uint64_t bits = Bits();
    const int low = static_cast<int>(Below(64));
    switch (Below(4)) {
      case 0:
        return low == 0 ? bits : (bits >> low) << low;  // low bits zero
      case 1:
        return bits | ((uint64_t{1} << low) - 1);  // low bits one
      default:
        return bits;
    }
  }

  TWideParts Special() {
    constexpr std::array<TWideParts, 8> kSpecials = {{
        {false, 0, 0},                                     // 0
        {false, 0, 1},                                     // the smallest subnormal
        {false, 0, kWideIntegerBit - 1},                   // the largest subnormal
        {false, 1, kWideIntegerBit},                       // the smallest normal
        {false, kWideMaxExponentField - 1, ~uint64_t{0}},  // the largest finite
        {false, kWideExponentBias, kWideIntegerBit},       // 1
        WideInfinityParts(false),
        {false, kWideMaxExponentField, kWideIntegerBit | kWideQuietBit | 5},  // a NaN
    }};
    TWideParts special = kSpecials[Below(kSpecials.size())];
    special.Negative = Below(2) == 0;
    return special;
  }

  std::mt19937_64 engine_;
};

}  // namespace veltrane
