// Prefix codes as deflate stores them: a length for each symbol, from which
// the codes follow canonically.
#pragma once

#include <cstdint>
#include <vector>

namespace veltrane {

// The code lengths of an optimal prefix code for the symbols' counts, none
// longer than MostBits. A symbol counted 0 gets length 0 (no code). When
// fewer than two symbols are counted, the first two symbols get one bit each,
// so that the code is always complete, which every decoder accepts.
std::vector<uint8_t> HuffmanLengths(const std::vector<uint32_t>& Counts, int MostBits);

// Each symbol's code, bit-reversed so that it can be written to deflate's
// stream lowest bit first; 0 for a symbol of length 0.
std::vector<uint16_t> CanonicalCodes(const std::vector<uint8_t>& Lengths);

}  // namespace veltrane
