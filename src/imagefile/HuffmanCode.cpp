#include "imagefile/HuffmanCode.h"

#include <algorithm>
#include <cstddef>

namespace veltrane {

namespace {

// Huffman's lengths for the counts of Symbols (two or more, sorted by
// count): leaves and joined nodes are taken in order from two queues, the
// joined nodes being made in the order of their weights.
std::vector<uint8_t> UnlimitedLengths(const std::vector<uint32_t>& Counts,
                                      const std::vector<uint16_t>& Symbols) {
  const size_t leaves = Symbols.size();
  std::vector<uint64_t> weight(2 * leaves - 1);
  std::vector<size_t> parent(2 * leaves - 1, 0);
  for (size_t i = 0; i < leaves; ++i)
    weight[i] = Counts[Symbols[i]];
  size_t nextLeaf = 0;
  size_t nextJoined = leaves;
  const auto takeLightest = [&](size_t Joined) {
    if (nextLeaf < leaves && (nextJoined >= Joined || weight[nextLeaf] <= weight[nextJoined]))
      return nextLeaf++;
    return nextJoined++;
  };
  for (size_t joined = leaves; joined < 2 * leaves - 1; ++joined) {
    const size_t first = takeLightest(joined);
    const size_t second = takeLightest(joined);
    weight[joined] = weight[first] + weight[second];
    parent[first] = parent[second] = joined;
  }
  // The root is the last node made; each node's depth is one more than its
  // parent's, and parents come after their children.
  std::vector<uint8_t> depth(2 * leaves - 1, 0);
  for (size_t node = 2 * leaves - 1; node-- > 0;)
    if (node != 2 * leaves - 2) depth[node] = static_cast<uint8_t>(depth[parent[node]] + 1);
  std::vector<uint8_t> lengths(Counts.size(), 0);
  for (size_t i = 0; i < leaves; ++i)
    lengths[Symbols[i]] = depth[i];
  return lengths;
}

}  // namespace

std::vector<uint8_t> HuffmanLengths(const std::vector<uint32_t>& Counts, int MostBits) {
  std::vector<uint32_t> counts = Counts;
  if (std::count_if(counts.begin(), counts.end(), [](uint32_t C) { return C > 0; }) < 2)
    for (size_t i = 0; i < 2 && i < counts.size(); ++i)
      counts[i] = std::max<uint32_t>(counts[i], 1);
  std::vector<uint16_t> symbols;
  for (size_t i = 0; i < counts.size(); ++i)
    if (counts[i] > 0) symbols.push_back(static_cast<uint16_t>(i));
  std::stable_sort(symbols.begin(), symbols.end(),
                   [&counts](uint16_t A, uint16_t B) { return counts[A] < counts[B]; });
  // A code too deep for deflate is made shallower by halving the counts
  // (none below 1) until it fits: rare, and never far from the optimum.
  for (;;) {
    std::vector<uint8_t> lengths = UnlimitedLengths(counts, symbols);
    if (*std::max_element(lengths.begin(), lengths.end()) <= MostBits) return lengths;
    for (const uint16_t symbol : symbols)
      counts[symbol] = (counts[symbol] + 1) / 2;
  }
}

std::vector<uint16_t> CanonicalCodes(const std::vector<uint8_t>& Lengths) {
  constexpr int kLongest = 16;
  uint16_t lengthCount[kLongest] = {};
  for (const uint8_t length : Lengths)
    ++lengthCount[length];
  lengthCount[0] = 0;
  uint16_t nextCode[kLongest] = {};
  uint32_t code = 0;
  for (int bits = 1; bits < kLongest; ++bits) {
    code = (code + lengthCount[bits - 1]) << 1;
    nextCode[bits] = static_cast<uint16_t>(code);
  }
  std::vector<uint16_t> codes(Lengths.size(), 0);
  for (size_t symbol = 0; symbol < Lengths.size(); ++symbol) {
    const int bits = Lengths[symbol];
    if (bits == 0) continue;
    uint32_t forward = nextCode[bits]++;
    uint32_t reversed = 0;
    for (int i = 0; i < bits; ++i, forward >>= 1)
      reversed = (reversed << 1) | (forward & 1);
    codes[symbol] = static_cast<uint16_t>(reversed);
  }
  return codes;
}

}  // namespace veltrane
