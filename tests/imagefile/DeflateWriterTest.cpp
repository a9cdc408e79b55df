// The deflate writer's codes and streams: the prefix codes are complete and
// within deflate's lengths, and every stream inflates, by zlib, to the bytes
// its literals and copies spell, whatever the mix of them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "imagefile/DeflateWriter.h"
#include "imagefile/HuffmanCode.h"

namespace veltrane {
namespace {

// The Kraft sum of the lengths (none longer than 32), in units of 2^-32: a
// complete code sums to exactly 2^32.
uint64_t KraftSum(const std::vector<uint8_t>& Lengths) {
  uint64_t sum = 0;
  for (const uint8_t length : Lengths)
    if (length > 0 && length <= 32) sum += uint64_t{1} << (32 - length);
  return sum;
}

TEST(HuffmanCode, LengthsMakeACompleteCodeWithinTheLimit) {
  std::vector<uint32_t> fibonacci = {1, 1};
  while (fibonacci.size() < 30)
    fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
  const struct {
    const char* Name;
    std::vector<uint32_t> Counts;
    int MostBits;
  } cases[] = {
      {"two equal", {5, 5}, 15},
      {"one symbol counted", {0, 0, 7, 0}, 15},
      {"none counted", {0, 0, 0}, 7},
      {"skewed", {1, 1, 2, 4, 8, 16, 32}, 15},
      {"Fibonacci counts, deeper than 15 unlimited", fibonacci, 15},
      {"Fibonacci counts, limited to 7",
       std::vector<uint32_t>(fibonacci.begin(), fibonacci.begin() + 19), 7},
      {"many equal", std::vector<uint32_t>(286, 3), 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<uint8_t> lengths = HuffmanLengths(c.Counts, c.MostBits);
    ASSERT_EQ(lengths.size(), c.Counts.size());
    EXPECT_EQ(KraftSum(lengths), uint64_t{1} << 32);
    for (size_t i = 0; i < lengths.size(); ++i) {
      EXPECT_LE(lengths[i], c.MostBits);
      if (c.Counts[i] > 0) {
        EXPECT_GT(lengths[i], 0) << "symbol " << i;
      }
    }
  }
}

// Huffman's lengths where no limit binds: {1, 1, 2, 4} gives 3, 3, 2, 1.
TEST(HuffmanCode, LengthsAreHuffmansWhereNoLimitBinds) {
  EXPECT_EQ(HuffmanLengths({1, 1, 2, 4}, 15), (std::vector<uint8_t>{3, 3, 2, 1}));
  EXPECT_EQ(HuffmanLengths({4, 0, 1, 1, 2}, 15), (std::vector<uint8_t>{1, 0, 3, 3, 2}));
}

// The canonical codes of RFC 1951's example (lengths 3, 3, 3, 3, 3, 2, 4, 4
// give 010, 011, 100, 101, 110, 00, 1110, 1111), bit-reversed for writing.
TEST(HuffmanCode, CanonicalCodesAreDeflates) {
  const std::vector<uint16_t> codes = CanonicalCodes({3, 3, 3, 3, 3, 2, 4, 4});
  EXPECT_EQ(codes,
            (std::vector<uint16_t>{0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111, 0b1111}));
}

std::string Inflate(const std::string& Stream, size_t Expected) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  std::string out(Expected + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Stream.data()));
  z.avail_in = static_cast<uInt>(Stream.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  EXPECT_EQ(status, Z_STREAM_END) << (z.msg != nullptr ? z.msg : "");
  EXPECT_EQ(z.avail_in, 0u) << "bytes after the last block";
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

// Writes a random mix of literals and copies (the copy lengths and distances
// drawn from the given ranges) and returns the bytes they spell.
std::string WriteRandom(TDeflateWriter& Writer, size_t Symbols, int MostLength, int MostDistance,
                        uint32_t Seed) {
  std::mt19937 random(Seed);
  std::string spelled;
  for (size_t i = 0; i < Symbols; ++i) {
    if (spelled.empty() || random() % 3 == 0) {
      const auto byte = static_cast<uint8_t>(random() % 7 == 0 ? random() : random() % 4);
      Writer.Literal(byte);
      spelled.push_back(static_cast<char>(byte));
      continue;
    }
    const int distance =
        1 + static_cast<int>(random() % std::min<size_t>(spelled.size(), MostDistance));
    const int length = 3 + static_cast<int>(random() % (MostLength - 2));
    Writer.Copy(length, distance);
    for (int k = 0; k < length; ++k)
      spelled.push_back(spelled[spelled.size() - distance]);
  }
  return spelled;
}

TEST(DeflateWriter, StreamsInflateToWhatTheirSymbolsSpell) {
  const struct {
    const char* Name;
    size_t Symbols;
    int MostLength;
    int MostDistance;
  } cases[] = {
      {"nothing at all", 0, 258, 32768},
      {"one literal", 1, 258, 32768},
      {"short copies close by", 5000, 10, 4},
      {"the longest copies, as far as they reach", 3000, 258, 32768},
      {"several blocks", 200000, 40, 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string stream;
    TDeflateWriter writer(stream);
    const std::string spelled = WriteRandom(writer, c.Symbols, c.MostLength, c.MostDistance, 7);
    writer.Finish();
    EXPECT_EQ(Inflate(stream, spelled.size()), spelled);
  }
}

// Boundary copies: the longest length and the farthest distance, each
// length code's first and last length, each distance code's first.
TEST(DeflateWriter, EveryLengthAndDistanceCodeInflates) {
  std::string stream;
  TDeflateWriter writer(stream);
  std::string spelled;
  for (int i = 0; i < 40000; ++i) {
    const auto byte = static_cast<uint8_t>(i * 7 + i / 300);
    writer.Literal(byte);
    spelled.push_back(static_cast<char>(byte));
  }
  const auto copy = [&](int Length, int Distance) {
    writer.Copy(Length, Distance);
    for (int k = 0; k < Length; ++k)
      spelled.push_back(spelled[spelled.size() - Distance]);
  };
  for (int length = 3; length <= 258; ++length)
    copy(length, 1 + length % 5);
  for (int distance = 1; distance <= 32768; distance = distance * 2 + 1)
    copy(3, distance);
  for (int distance = 1; distance <= 32768; distance *= 2)
    copy(258, distance);
  copy(258, 32768);
  writer.Finish();
  EXPECT_EQ(Inflate(stream, spelled.size()), spelled);
}

}  // namespace
}  // namespace veltrane
