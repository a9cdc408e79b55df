// The extended binary format that the wide type holds: a sign, a 15-bit
// exponent field and a 64-bit significand whose leading (integer) bit is
// stored, the layout of the x87 80-bit format. Both forms of the type, the
// processor's and the software one, hold exactly these bits, so that they can
// be compared bit for bit.
//
//   exponent field 1 .. 32766   normal:    significand * 2^(field - 16446),
//                                          integer bit set
//   exponent field 0            subnormal: significand * 2^-16445,
//                                          integer bit clear (0 is +-0)
//   exponent field 32767        infinity (significand 2^63) or NaN (any
//                                          other significand with the
//                                          integer bit set)
//
// The type is total: every operation on every value gives a value, NaN
// included. A NaN's sign and payload carry no meaning: two NaNs are alike.
#pragma once

#include <cstdint>

// THardWide, the processor's long double, exists where long double is this
// format. TWide is it there, unless VELTRANE_SOFT_WIDE asks the whole build
// to compute in software; everywhere else TWide is TSoftWide.
#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
#define VELTRANE_HAS_HARD_WIDE 1
#endif

namespace veltrane {

inline constexpr int kWideSignificandBits = 64;
inline constexpr int32_t kWideExponentBias = 16383;
inline constexpr uint16_t kWideMaxExponentField = 0x7FFF;
// The exponent of the significand's last unit: a normal value is
// Significand * 2^(ExponentField + kWideUnitOffset), a subnormal one
// Significand * 2^kWideSubnormalUnit.
inline constexpr int32_t kWideUnitOffset = -kWideExponentBias - (kWideSignificandBits - 1);
inline constexpr int32_t kWideSubnormalUnit = 1 + kWideUnitOffset;
inline constexpr uint64_t kWideIntegerBit = uint64_t{1} << 63;
inline constexpr uint64_t kWideQuietBit = uint64_t{1} << 62;

// The bits of one value, field by field.
struct TWideParts {
  bool Negative = false;
  uint16_t ExponentField = 0;  // 15 bits
  uint64_t Significand = 0;    // the integer bit included

  friend constexpr bool operator==(const TWideParts&, const TWideParts&) = default;
};

constexpr bool IsNanParts(const TWideParts& Parts) {
  return Parts.ExponentField == kWideMaxExponentField && Parts.Significand != kWideIntegerBit;
}

constexpr bool IsInfinityParts(const TWideParts& Parts) {
  return Parts.ExponentField == kWideMaxExponentField && Parts.Significand == kWideIntegerBit;
}

// The NaN an invalid operation gives (0/0, sqrt(-1), inf - inf): the x87
// format's default, negative and quiet.
inline constexpr TWideParts kWideDefaultNan{true, kWideMaxExponentField,
                                            kWideIntegerBit | kWideQuietBit};

constexpr TWideParts WideInfinityParts(bool Negative) {
  return {Negative, kWideMaxExponentField, kWideIntegerBit};
}

// The encodings the format holds canonically. A subnormal field with the
// integer bit set (a pseudo-denormal) has the value it spells, which is
// written with field 1 instead; a non-zero field without the integer bit (an
// unnormal, a pseudo-infinity, a pseudo-NaN) is no number and becomes the
// default NaN, as the x87 unit takes it.
constexpr TWideParts CanonicalParts(TWideParts Parts) {
  Parts.ExponentField &= kWideMaxExponentField;
  if (Parts.ExponentField == 0) {
    if ((Parts.Significand & kWideIntegerBit) != 0) Parts.ExponentField = 1;
    return Parts;
  }
  if ((Parts.Significand & kWideIntegerBit) == 0) return kWideDefaultNan;
  return Parts;
}

}  // namespace veltrane
