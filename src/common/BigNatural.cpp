/*
 * Works limb by limb in base 2^32, with products and borrows widened to 64 bits. Zero is the empty
 * vector, and each operation leaves a non-zero top limb, because IsZero, BitLength and the
 * comparison judge size from the limb count alone.
 */
#include "common/BigNatural.h"

#include <bit>
#include <cstddef>

namespace veltrane::soft_wide {

TBigNatural::TBigNatural(uint32_t Value) {
  if (Value != 0) limbs_.push_back(Value);
}

void TBigNatural::MultiplyAdd(uint32_t Factor, uint32_t Addend) {
  uint64_t carry = Addend;
  for (uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64.
    const uint64_t product = uint64_t{limb} * Factor + carry;
    limb = static_cast<uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  // Only a Factor of 0 leaves zero limbs at the top.
  while (!limbs_.empty() && limbs_.back() == 0)
    limbs_.pop_back();
}

void TBigNatural::MultiplyByPowerOfTen(int64_t Exponent) {
  constexpr uint32_t kTenToNine = 1000000000;
  // 10^9 is the largest power of ten that fits a limb; an Exponent of 20 multiplies by it twice,
  // then by 100.
  for (; Exponent >= 9; Exponent -= 9)
    MultiplyAdd(kTenToNine, 0);
  uint32_t rest = 1;
  for (; Exponent > 0; --Exponent)
    rest *= 10;
  MultiplyAdd(rest, 0);
}

void TBigNatural::ShiftLeft(int64_t Bits) {
  if (IsZero() || Bits <= 0) return;
  const auto wholeLimbs = static_cast<size_t>(Bits / 32);
  const auto bits = static_cast<int>(Bits % 32);
  // Skipped for whole limbs, since shifting a 32-bit value right by 32 is undefined.
  if (bits != 0) {
    uint32_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint32_t next = limb >> (32 - bits);
      limb = (limb << bits) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), wholeLimbs, 0);
}

void TBigNatural::ShiftRightOne() {
  for (size_t i = 0; i < limbs_.size(); ++i) {
    const uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
    limbs_[i] = (limbs_[i] >> 1) | high;
  }
  // Halving empties at most the top limb, when it was 1.
  if (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

void TBigNatural::Subtract(const TBigNatural& Other) {
  uint64_t borrow = 0;
  for (size_t i = 0; i < limbs_.size(); ++i) {
    // Summed in 64 bits, because a full limb plus the borrow reaches 2^32.
    const uint64_t subtrahend = (i < Other.limbs_.size() ? Other.limbs_[i] : 0) + borrow;
    borrow = limbs_[i] < subtrahend ? 1 : 0;
    limbs_[i] = static_cast<uint32_t>(limbs_[i] - subtrahend);
  }
  while (!limbs_.empty() && limbs_.back() == 0)
    limbs_.pop_back();
}

int64_t TBigNatural::BitLength() const {
  if (IsZero()) return 0;
  // For 2^32, limbs {0, 1}, this is 64 - 31 = 33.
  return static_cast<int64_t>(limbs_.size()) * 32 - std::countl_zero(limbs_.back());
}

std::strong_ordering operator<=>(const TBigNatural& A, const TBigNatural& B) {
  if (A.limbs_.size() != B.limbs_.size()) return A.limbs_.size() <=> B.limbs_.size();
  for (size_t i = A.limbs_.size(); i-- > 0;) {
    if (A.limbs_[i] != B.limbs_[i]) return A.limbs_[i] <=> B.limbs_[i];
  }
  return std::strong_ordering::equal;
}

}  // namespace veltrane::soft_wide
