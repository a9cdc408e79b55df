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

// A conversion of the system's, opened once for many short texts.
class TSystemConverter {
 public:
  TSystemConverter(const char* To, const char* From) : handle_(iconv_open(To, From)) {
    EXPECT_NE(handle_, reinterpret_cast<iconv_t>(-1));  // NOLINT(performance-no-int-to-ptr)
  }
  ~TSystemConverter() { iconv_close(handle_); }
  TSystemConverter(const TSystemConverter&) = delete;
  TSystemConverter& operator=(const TSystemConverter&) = delete;

  // One character or byte: its conversion, or "?" when it is refused.
  std::string Convert(std::string_view Text) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    char out[16];
    char* outAt = out;
    size_t outLeft = sizeof out;
    auto* in = const_cast<char*>(Text.data());
    size_t inLeft = Text.size();
    const size_t done = iconv(handle_, &in, &inLeft, &outAt, &outLeft);
    if (done == static_cast<size_t>(-1) || inLeft != 0) return "?";
    return {out, outAt};
  }

 private:
  iconv_t handle_;
};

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
  TSystemConverter system("UTF-8", "WINDOWS-1250");
  for (int byte = 0; byte < 256; ++byte) {
    const std::string cp1250(1, static_cast<char>(byte));
    EXPECT_EQ(Cp1250ToUtf8(cp1250), system.Convert(cp1250)) << byte;
  }
}

TEST(CodepageTable, EveryCodePointWritesAsTheSystemWritesIt) {
  TSystemConverter system("WINDOWS-1250", "UTF-8");
  int mismatches = 0;
  for (char32_t point = 0; point <= 0x10FFFF && mismatches < 10; ++point) {
    if (point >= 0xD800 && point <= 0xDFFF) continue;  // no UTF-8 for surrogates
    const std::string utf8 = Utf8Of(point);
    const std::string expected = system.Convert(utf8);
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
