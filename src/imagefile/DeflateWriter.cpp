#include "imagefile/DeflateWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "imagefile/HuffmanCode.h"

namespace veltrane {

namespace {

constexpr int kEndOfBlock = 256;
constexpr int kLiteralLengthSymbols = 286;
constexpr int kDistanceSymbols = 30;
constexpr int kLongestCode = 15;
constexpr int kLongestLengthCode = 7;
// The order in which a dynamic block states the code lengths' own lengths.
constexpr std::array<uint8_t, 19> kLengthCodeOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

// A length or distance as its symbol and the extra bits after it.
struct TCoded {
  int Symbol;
  int ExtraBits;
  uint32_t Extra;
};

// Lengths 3 to 10 have a symbol each; above, each power of two is split in
// four symbols with extra bits; 258 has a symbol of its own.
TCoded CodeLength(int Length) {
  if (Length == TDeflateWriter::kLongestCopy) return {285, 0, 0};
  const auto above = static_cast<uint32_t>(Length - 3);
  if (above < 8) return {257 + static_cast<int>(above), 0, 0};
  const auto high = static_cast<int>(std::bit_width(above)) - 1;
  return {257 + 4 * (high - 1) + static_cast<int>((above >> (high - 2)) & 3), high - 2,
          above & ((1u << (high - 2)) - 1)};
}

// Distances 1 to 4 have a symbol each; above, each power of two is split in
// two symbols with extra bits.
TCoded CodeDistance(int Distance) {
  const auto above = static_cast<uint32_t>(Distance - 1);
  if (above < 4) return {static_cast<int>(above), 0, 0};
  const auto high = static_cast<int>(std::bit_width(above)) - 1;
  return {2 * high + static_cast<int>((above >> (high - 1)) & 1), high - 1,
          above & ((1u << (high - 1)) - 1)};
}

// The code lengths of a block in the code-length alphabet: 0 to 15 stand for
// themselves, 16 repeats the previous length 3 to 6 times, 17 and 18 give 3
// to 10 and 11 to 138 zeros. Each entry is a symbol with its extra bits.
std::vector<TCoded> RunLengths(const std::vector<uint8_t>& Lengths) {
  std::vector<TCoded> coded;
  for (size_t at = 0; at < Lengths.size();) {
    const uint8_t length = Lengths[at];
    size_t run = 1;
    while (at + run < Lengths.size() && Lengths[at + run] == length)
      ++run;
    at += run;
    if (length == 0) {
      for (; run >= 11; run -= std::min<size_t>(run, 138))
        coded.push_back({18, 7, static_cast<uint32_t>(std::min<size_t>(run, 138) - 11)});
      if (run >= 3)
        coded.push_back({17, 3, static_cast<uint32_t>(run - 3)});
      else
        for (; run > 0; --run)
          coded.push_back({0, 0, 0});
      continue;
    }
    coded.push_back({length, 0, 0});
    for (--run; run >= 3; run -= std::min<size_t>(run, 6))
      coded.push_back({16, 2, static_cast<uint32_t>(std::min<size_t>(run, 6) - 3)});
    for (; run > 0; --run)
      coded.push_back({length, 0, 0});
  }
  return coded;
}

// How many of the symbols' lengths a block states: all up to the last used
// one, and at least Fewest.
size_t StatedCount(const std::vector<uint8_t>& Lengths, size_t Fewest) {
  size_t count = Lengths.size();
  while (count > Fewest && Lengths[count - 1] == 0)
    --count;
  return count;
}

}  // namespace

TDeflateWriter::TDeflateWriter(std::string& Out) : bits_(Out) {
  symbols_.reserve(kBlockSymbols);
}

void TDeflateWriter::Finish() {
  WriteBlock(true);
  bits_.Flush();
}

// A block with dynamic codes: its header, the code lengths run-length coded
// in their own code, the symbols, and the end of the block.
void TDeflateWriter::WriteBlock(bool Last) {
  std::vector<uint32_t> literalCounts(kLiteralLengthSymbols, 0);
  std::vector<uint32_t> distanceCounts(kDistanceSymbols, 0);
  for (const uint32_t symbol : symbols_) {
    if (symbol < 256) {
      ++literalCounts[symbol];
    } else {
      ++literalCounts[CodeLength(static_cast<int>(symbol >> 16)).Symbol];
      ++distanceCounts[CodeDistance(static_cast<int>(symbol & 0xffff)).Symbol];
    }
  }
  literalCounts[kEndOfBlock] = 1;
  const std::vector<uint8_t> literalLengths = HuffmanLengths(literalCounts, kLongestCode);
  const std::vector<uint8_t> distanceLengths = HuffmanLengths(distanceCounts, kLongestCode);
  const size_t literalsStated = StatedCount(literalLengths, 257);
  const size_t distancesStated = StatedCount(distanceLengths, 1);

  std::vector<uint8_t> stated(literalLengths.begin(),
                              literalLengths.begin() + static_cast<ptrdiff_t>(literalsStated));
  stated.insert(stated.end(), distanceLengths.begin(),
                distanceLengths.begin() + static_cast<ptrdiff_t>(distancesStated));
  const std::vector<TCoded> runs = RunLengths(stated);
  std::vector<uint32_t> runCounts(kLengthCodeOrder.size(), 0);
  for (const TCoded& run : runs)
    ++runCounts[run.Symbol];
  const std::vector<uint8_t> runLengths = HuffmanLengths(runCounts, kLongestLengthCode);
  const std::vector<uint16_t> runCodes = CanonicalCodes(runLengths);
  size_t runLengthsStated = kLengthCodeOrder.size();
  while (runLengthsStated > 4 && runLengths[kLengthCodeOrder[runLengthsStated - 1]] == 0)
    --runLengthsStated;

  bits_.Put(Last ? 1 : 0, 1);
  bits_.Put(2, 2);  // dynamic codes
  bits_.Put(static_cast<uint32_t>(literalsStated - 257), 5);
  bits_.Put(static_cast<uint32_t>(distancesStated - 1), 5);
  bits_.Put(static_cast<uint32_t>(runLengthsStated - 4), 4);
  for (size_t i = 0; i < runLengthsStated; ++i)
    bits_.Put(runLengths[kLengthCodeOrder[i]], 3);
  for (const TCoded& run : runs) {
    bits_.Put(runCodes[run.Symbol], runLengths[run.Symbol]);
    bits_.Put(run.Extra, run.ExtraBits);
  }

  const std::vector<uint16_t> literalCodes = CanonicalCodes(literalLengths);
  const std::vector<uint16_t> distanceCodes = CanonicalCodes(distanceLengths);
  for (const uint32_t symbol : symbols_) {
    if (symbol < 256) {
      bits_.Put(literalCodes[symbol], literalLengths[symbol]);
      continue;
    }
    const TCoded length = CodeLength(static_cast<int>(symbol >> 16));
    bits_.Put(literalCodes[length.Symbol], literalLengths[length.Symbol]);
    bits_.Put(length.Extra, length.ExtraBits);
    const TCoded distance = CodeDistance(static_cast<int>(symbol & 0xffff));
    bits_.Put(distanceCodes[distance.Symbol], distanceLengths[distance.Symbol]);
    bits_.Put(distance.Extra, distance.ExtraBits);
  }
  bits_.Put(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);
  symbols_.clear();
}

}  // namespace veltrane
