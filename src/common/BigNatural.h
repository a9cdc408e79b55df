// Natural numbers of any size, with the few operations that reading a
// decimal number exactly needs: building one digit at a time, powers of
// ten, shifts, comparison and subtraction.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace veltrane::soft_wide {

class TBigNatural {
 public:
  TBigNatural() = default;  // 0
  explicit TBigNatural(uint32_t Value);

  // *this = *this * Factor + Addend.
  void MultiplyAdd(uint32_t Factor, uint32_t Addend);
  void MultiplyByPowerOfTen(int64_t Exponent);
  void ShiftLeft(int64_t Bits);
  void ShiftRightOne();
  // *this -= Other; Other must not be larger.
  void Subtract(const TBigNatural& Other);

  int64_t BitLength() const;
  bool IsZero() const { return limbs_.empty(); }

  friend std::strong_ordering operator<=>(const TBigNatural& A, const TBigNatural& B);
  friend bool operator==(const TBigNatural& A, const TBigNatural& B) = default;

 private:
  std::vector<uint32_t> limbs_;  // least significant first, no zero at the top
};

}  // namespace veltrane::soft_wide
