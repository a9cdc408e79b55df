/*
 * Supplies the spellings used when a reading is written back: words for function codes, signs for
 * operations, numbers, and lower-case text. The functions are independent of one another and keep
 * no state.
 */
#include "calcul/ReadBackWords.h"

#include <array>
#include <charconv>
#include <string>

#include "calcul/Codes.h"

namespace veltrane {

namespace {

// Exponents from this one up keep the exponent form: 1e15 becomes 1000000000000000, while 1e16
// stays 1e16.
constexpr int kLongestPlainExponent = 16;

}  // namespace

const char* FunctionWord(unsigned char Code) {
  switch (Code) {
    case kCodeSin:
      return "sin";
    case kCodeCos:
      return "cos";
    case kCodeExp:
      return "exp";
    case kCodeLn:
      return "ln";
    case kCodeArcTan:
      return "arctan";
    case kCodeTan:
      return "tan";
    case kCodeSqr:
      return "sqr";
    case kCodeSqrt:
      return "sqrt";
    case kCodeAbs:
      return "abs";
    case kCodeArcSin:
      return "arcsin";
    case kCodeArcCos:
      return "arccos";
    case kCodeFactorial:
      return "fa";
  }
  // A byte that is no function code gives an empty text, not null, so the result can go straight
  // into a string.
  return "";
}

const char* OperatorSign(TTapeOp Op) {
  switch (Op) {
    case TTapeOp::Power:
      return "^";
    case TTapeOp::Multiply:
      return "*";
    case TTapeOp::Divide:
      return "/";
    case TTapeOp::Add:
      return "+";
    case TTapeOp::Subtract:
    // Negation shares the minus sign, so a caller that must tell the two apart has to look at the
    // operation itself.
    case TTapeOp::Negate:
      return "-";
    case TTapeOp::Function:
      break;
  }
  return "";
}

// Numbers below 1e16 are written out in full; the plain form of the largest double has 309 digits,
// and of the smallest 326 characters with its "0." and leading zeros.
std::string NumberText(double Value) {
  std::array<char, 400> text{};
  const auto shortest = std::to_chars(text.data(), text.data() + text.size(), Value);
  std::string number(text.data(), shortest.ptr);
  const size_t e = number.find('e');
  if (e == std::string::npos) return number;
  // The text after e carries a sign, as in 1e+20, which stoi accepts.
  const int exponent = std::stoi(number.substr(e + 1));
  // Negative exponents all pass this test, so 1e-20 is written out with its zeros and no signed
  // exponent remains.
  if (exponent < kLongestPlainExponent) {
    const auto plain =
        std::to_chars(text.data(), text.data() + text.size(), Value, std::chars_format::fixed);
    return std::string(text.data(), plain.ptr);
  }
  // Rebuilding the exponent from the integer drops the plus sign: 1e+20 becomes 1e20.
  return number.substr(0, e + 1) + std::to_string(exponent);
}

std::string Lowered(std::string Text) {
  for (char& c : Text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return Text;
}

}  // namespace veltrane
