// The evaluator's messages, in Windows-1250 bytes exactly as the user sees
// them (the missing accent of "Deleni" included).
#pragma once

namespace veltrane {

inline constexpr const char* kMsgLogarithm = "Z\xE1porn\xFD argument logaritmu";
inline constexpr const char* kMsgTangent = "Nedefinovan\xFD tangens";
inline constexpr const char* kMsgSquareRoot = "Z\xE1porn\xFD argument odmocniny";
inline constexpr const char* kMsgArcSin = "Nep\xF8\xEDpustn\xFD argument arcsin";
inline constexpr const char* kMsgArcCos = "Nep\xF8\xEDpustn\xFD argument arccos";
inline constexpr const char* kMsgFactorial = "Nep\xF8\xEDpustn\xFD argument faktori\xE1lu";
inline constexpr const char* kMsgDivision = "D\xECleni nulou";

// A working text whose parentheses no longer pair up.
inline constexpr const char* kMsgSyntax = "Chybn\xE1 syntaxe v\xFDrazu";

}  // namespace veltrane
