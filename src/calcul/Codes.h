// The single bytes the evaluator writes into its working text: the code of
// each recognised function word and of the unary minus, and the placeholder
// that stands for an operand whose value sits in the position's slot.
#pragma once

namespace veltrane {

inline constexpr unsigned char kCodeUnaryMinus = 199;
inline constexpr unsigned char kCodeSin = 200;
inline constexpr unsigned char kCodeCos = 201;
inline constexpr unsigned char kCodeExp = 202;
inline constexpr unsigned char kCodeLn = 203;
inline constexpr unsigned char kCodeArcTan = 204;
inline constexpr unsigned char kCodeTan = 205;
inline constexpr unsigned char kCodeSqr = 206;
inline constexpr unsigned char kCodeSqrt = 207;
inline constexpr unsigned char kCodeAbs = 208;
inline constexpr unsigned char kCodeArcSin = 209;
inline constexpr unsigned char kCodeArcCos = 210;
inline constexpr unsigned char kCodeFactorial = 211;

// Lower case, so no upper-cased formula can contain it.
inline constexpr char kPlaceholder = 'h';

}  // namespace veltrane
