#include "calcul/Codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane {
namespace {

struct TCodepageCase {
  const char* Utf8;
  const char* Cp1250;
};

TEST(CodepageTest, ConvertsBothWays) {
  const TCodepageCase cases[] = {
      {"", ""},
      {"sin(r)*2", "sin(r)*2"},
      {"Děleni nulou", "D\xECleni nulou"},
      {"Nepřípustný argument faktoriálu", "Nep\xF8\xEDpustn\xFD argument faktori\xE1lu"},
      {"ČŠŽ čšž € „“", "\xC8\x8A\x8E \xE8\x9A\x9E \x80 \x84\x93"},
  };
  for (const TCodepageCase& c : cases) {
    SCOPED_TRACE(c.Utf8);
    EXPECT_EQ(Utf8ToCp1250(c.Utf8), c.Cp1250);
    EXPECT_EQ(Cp1250ToUtf8(c.Cp1250), c.Utf8);
  }
}

TEST(CodepageTest, EachCharacterOrBrokenSequenceTheCodePageLacksIsOneQuestionMark) {
  const TCodepageCase cases[] = {
      {"π", "?"},      // two bytes, not in the code page
      {"a✓b", "a?b"},  // three bytes
      {"x😀y", "x?y"},  // four bytes
      {"ñ≈ø", "???"},  // several in a row
      {"a\xFF"
       "b",
       "a?b"},  // a byte that never occurs in UTF-8
      {"a\xE2\x82"
       "b",
       "a?b"},                // a sequence cut short inside the text
      {"ab\xE2\x82", "ab?"},  // ... and at its end
      {"\xC0\xAF", "??"},     // an overlong form: two broken bytes
      {"\x80\x80", "??"},     // lone continuation bytes
  };
  for (const TCodepageCase& c : cases) {
    SCOPED_TRACE(c.Cp1250);
    EXPECT_EQ(Utf8ToCp1250(c.Utf8), c.Cp1250);
  }
}

TEST(CodepageTest, UndefinedBytesOfTheCodePageShowAsQuestionMarks) {
  EXPECT_EQ(Cp1250ToUtf8("a\x81z\x98"), "a?z?");
}

}  // namespace
}  // namespace veltrane
