// Bits appended to a string lowest first, as deflate packs them.
#pragma once

#include <cstdint>
#include <string>

namespace veltrane {

class TBitWriter {
 public:
  explicit TBitWriter(std::string& Out) : out_(Out) {}

  // The Count (at most 32) lowest bits of Bits.
  void Put(uint32_t Bits, int Count) {
    pending_ |= static_cast<uint64_t>(Bits) << held_;
    held_ += Count;
    if (held_ >= 32) {
      const char bytes[4] = {static_cast<char>(pending_), static_cast<char>(pending_ >> 8),
                             static_cast<char>(pending_ >> 16), static_cast<char>(pending_ >> 24)};
      out_.append(bytes, 4);
      pending_ >>= 32;
      held_ -= 32;
    }
  }

  // Writes the bits held, the last byte filled with zeros.
  void Flush() {
    for (; held_ > 0; held_ -= 8, pending_ >>= 8)
      out_.push_back(static_cast<char>(pending_));
    held_ = 0;
    pending_ = 0;
  }

 private:
  std::string& out_;
  uint64_t pending_ = 0;
  int held_ = 0;
};

}  // namespace veltrane
