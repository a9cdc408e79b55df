// The code page's table against the system's converter (glibc's iconv for
// WINDOWS-1250): every byte one way and every code point the other convert
// alike, each to a "?" where the code page lacks it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

#include "calcul/Codepage.h"

namespace veltrane {
namespace {

// One character or byte through iconv: its conversion, or "?" when iconv
// refuses it whole.
std::string ThroughIconv(const char* To, const char* From, std::string_view Text) {
  iconv_t handle = iconv_open(To, From);
  EXPECT_NE(handle, reinterpret_cast<iconv_t>(-1));  // NOLINT(performance-no-int-to-ptr)
  char out[16];
  char* outAt = out;
  size_t outLeft = sizeof out;
  auto* in = const_cast<char*>(Text.data());
  size_t inLeft = Text.size();
  const size_t done = iconv(handle, &in, &inLeft, &outAt, &outLeft);
  iconv_close(handle);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return "?";
  return {out, outAt};
}

std::string Utf8Of(char32_t Point) {
  std::string text;
  if (Point < 0x80) {
    text.push_back(static_cast<char>(Point));
  } else if (Point < 0x800) {
    text = {static_cast<char>(0xC0 | Point >> 6), static_cast<char>(0x80 | (Point & 0x3F))};
  } else if (Point < 0x10000) {
    text = {static_cast<char>(0xE0 | Point >> 12), static_cast<char>(0x80 | (Point >> 6 & 0x3F)),
            static_cast<char>(0x80 | (Point & 0x3F))};
  } else {
    text = {static_cast<char>(0xF0 | Point >> 18), static_cast<char>(0x80 | (Point >> 12 & 0x3F)),
            static_cast<char>(0x80 | (Point >> 6 & 0x3F)),
            static_cast<char>(0x80 | (Point & 0x3F))};
  }
  return text;
}

TEST(CodepageTable, EveryByteReadsAsTheSystemReadsIt) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string cp1250(1, static_cast<char>(byte));
    EXPECT_EQ(Cp1250ToUtf8(cp1250), ThroughIconv("UTF-8", "WINDOWS-1250", cp1250)) << byte;
  }
}

TEST(CodepageTable, EveryCodePointWritesAsTheSystemWritesIt) {
  int mismatches = 0;
  for (char32_t point = 0; point <= 0x10FFFF && mismatches < 10; ++point) {
    if (point >= 0xD800 && point <= 0xDFFF) continue;  // no UTF-8 for surrogates
    const std::string utf8 = Utf8Of(point);
    const std::string expected = ThroughIconv("WINDOWS-1250", "UTF-8", utf8);
    const std::string table = Utf8ToCp1250(utf8);
    if (table != expected) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(point) << ": table \"" << table
                    << "\", system \"" << expected << '"';
      ++mismatches;
    }
  }
}

}  // namespace
}  // namespace veltrane
