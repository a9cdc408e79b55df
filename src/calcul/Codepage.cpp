#include "calcul/Codepage.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace veltrane {

namespace {

constexpr const char* kCp1250 = "WINDOWS-1250";
constexpr const char* kUtf8 = "UTF-8";

// One conversion descriptor for the length of one conversion.
class TIconv {
 public:
  TIconv(const char* To, const char* From) : handle_(iconv_open(To, From)) {
    // iconv_open reports a failure as the descriptor (iconv_t)-1.
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
      throw std::runtime_error(std::string("iconv cannot convert ") + From + " to " + To);
    }
  }
  ~TIconv() { iconv_close(handle_); }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  // Converts as much of [in, in + inLeft) as it can, appending to out; returns
  // false with errno set when it stops at a sequence it cannot convert.
  bool Convert(const char*& In, size_t& InLeft, std::string& Out) {
    char buffer[256];
    while (InLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      const size_t done = iconv(handle_, const_cast<char**>(&In), &InLeft, &outPtr, &outLeft);
      Out.append(buffer, outPtr);
      if (done == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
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

}  // namespace

std::string Utf8ToCp1250(std::string_view Utf8) {
  TIconv converter(kCp1250, kUtf8);
  std::string out;
  const char* in = Utf8.data();
  size_t inLeft = Utf8.size();
  // On a character the code page lacks, or a broken sequence, iconv stops in
  // front of it: write one "?" for it and go on after it.
  while (!converter.Convert(in, inLeft, out)) {
    const size_t skip = Utf8SequenceLength(std::string_view(in, inLeft));
    out.push_back('?');
    in += skip;
    inLeft -= skip;
  }
  return out;
}

std::string Cp1250ToUtf8(std::string_view Cp1250) {
  TIconv converter(kUtf8, kCp1250);
  std::string out;
  const char* in = Cp1250.data();
  size_t inLeft = Cp1250.size();
  // The few byte values the code page leaves undefined are shown as "?".
  while (!converter.Convert(in, inLeft, out)) {
    out.push_back('?');
    ++in;
    --inLeft;
  }
  return out;
}

}  // namespace veltrane
