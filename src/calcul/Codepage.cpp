#include "calcul/Codepage.h"

#include <array>
#include <cstddef>

namespace veltrane {

namespace {

// The code points of the bytes 0x80 to 0xFF in Windows-1250; 0 where the
// code page leaves a byte undefined. The bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kHighBytes = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

bool IsContinuation(unsigned char C) {
  return (C & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence at the start of text if it is well formed;
// otherwise the length of its longest well-formed beginning (at least 1), so
// that each broken sequence becomes exactly one "?".
size_t Utf8SequenceLength(std::string_view Text) {
  const unsigned char lead = static_cast<unsigned char>(Text[0]);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 1;
  }
  size_t i = 1;
  for (; i < length && i < Text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(Text[i]);
    const bool fits = i == 1 ? (c >= low && c <= high) : IsContinuation(c);
    if (!fits) break;
  }
  return i;
}

// How many bytes a sequence with this lead byte has when well formed: 1 for
// ASCII, 0 for a byte that starts no sequence.
size_t ExpectedLength(char Lead) {
  const auto lead = static_cast<unsigned char>(Lead);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The byte of Windows-1250 for a code point, or "?" when it has none.
char ByteOf(char32_t Point) {
  if (Point < 0x80) return static_cast<char>(Point);
  for (size_t i = 0; i < kHighBytes.size(); ++i)
    if (kHighBytes[i] != 0 && kHighBytes[i] == Point) return static_cast<char>(0x80 + i);
  return '?';
}

// The code point of a well-formed UTF-8 sequence.
char32_t PointOf(std::string_view Sequence) {
  const auto lead = static_cast<unsigned char>(Sequence[0]);
  if (Sequence.size() == 1) return lead;
  char32_t point = lead & (0x7F >> Sequence.size());
  for (size_t i = 1; i < Sequence.size(); ++i)
    point = point << 6 | (static_cast<unsigned char>(Sequence[i]) & 0x3F);
  return point;
}

void AppendUtf8(std::string& Out, char32_t Point) {
  if (Point < 0x80) {
    Out.push_back(static_cast<char>(Point));
  } else if (Point < 0x800) {
    Out.push_back(static_cast<char>(0xC0 | Point >> 6));
    Out.push_back(static_cast<char>(0x80 | (Point & 0x3F)));
  } else {
    Out.push_back(static_cast<char>(0xE0 | Point >> 12));
    Out.push_back(static_cast<char>(0x80 | (Point >> 6 & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (Point & 0x3F)));
  }
}

}  // namespace

// Each well-formed character becomes its byte, or "?" when the code page
// lacks it; each broken sequence becomes one "?". Unicode's tag characters
// (U+E0000 to U+E007F), which only mark a language, are dropped, as the
// system's converters drop them.
std::string Utf8ToCp1250(std::string_view Utf8) {
  std::string out;
  out.reserve(Utf8.size());
  while (!Utf8.empty()) {
    const size_t length = Utf8SequenceLength(Utf8);
    if (length != ExpectedLength(Utf8[0])) {
      out.push_back('?');
    } else if (const char32_t point = PointOf(Utf8.substr(0, length)); point >> 7 != 0xE0000 >> 7) {
      out.push_back(ByteOf(point));
    }
    Utf8.remove_prefix(length);
  }
  return out;
}

// The few byte values the code page leaves undefined are shown as "?".
std::string Cp1250ToUtf8(std::string_view Cp1250) {
  std::string out;
  out.reserve(Cp1250.size());
  for (const char byte : Cp1250) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      out.push_back(byte);
    } else if (kHighBytes[value - 0x80] == 0) {
      out.push_back('?');
    } else {
      AppendUtf8(out, kHighBytes[value - 0x80]);
    }
  }
  return out;
}

}  // namespace veltrane
