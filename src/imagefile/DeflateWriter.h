// Deflate's compressed data (RFC 1951) made from literals and copies that
// the caller has found: the writer chooses the prefix codes and writes the
// blocks, the caller decides what repeats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imagefile/BitWriter.h"

namespace veltrane {

class TDeflateWriter {
 public:
  // The longest copy, and the farthest back a copy may reach.
  static constexpr int kLongestCopy = 258;
  static constexpr int kFarthestCopy = 32768;

  // Appends the compressed data to Out as symbols come.
  explicit TDeflateWriter(std::string& Out);

  void Literal(uint8_t Byte) { Keep(Byte); }
  // Length bytes (3 to kLongestCopy) that equal those Distance bytes back (1
  // to kFarthestCopy).
  void Copy(int Length, int Distance) {
    Keep(static_cast<uint32_t>(Length) << 16 | static_cast<uint32_t>(Distance));
  }
  // Writes what is kept as the last block; the writer takes nothing after it.
  void Finish();

 private:
  // A block's symbols are held until the block is written with codes made
  // for their counts: a literal as its byte, a copy as length << 16 | distance.
  static constexpr size_t kBlockSymbols = size_t{1} << 14;

  void Keep(uint32_t Symbol) {
    symbols_.push_back(Symbol);
    if (symbols_.size() == kBlockSymbols) WriteBlock(false);
  }
  void WriteBlock(bool Last);

  TBitWriter bits_;
  std::vector<uint32_t> symbols_;
};

}  // namespace veltrane
