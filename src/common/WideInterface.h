// What every form of the wide type offers, so that the processor's form and
// the software one can stand for each other: the basic operations correctly
// rounded to nearest with ties to even, comparisons, the conversions, the
// scalings and the decimal reading. Each form checks itself against it.
//
// Conversions to integers are total: a NaN, an infinity or a value whose
// integer lies outside int64_t gives no integer (std::nullopt).
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/WideFormat.h"

namespace veltrane {

template <typename TNumber>
concept WideNumber = requires(TNumber A, TNumber B, double D, int64_t I, int N, int* Exponent,
                              std::string_view Text, TWideParts Parts) {
  { TNumber(D) } -> std::same_as<TNumber>;                 // exact
  { TNumber::FromInt64(I) } -> std::same_as<TNumber>;      // exact
  { TNumber::FromParts(Parts) } -> std::same_as<TNumber>;  // canonical (CanonicalParts)
  { TNumber::ReadDecimal(Text) } -> std::same_as<std::optional<TNumber>>;
  { A.Parts() } -> std::same_as<TWideParts>;
  { A.ToDouble() } -> std::same_as<double>;  // nearest double, overflow to infinity
  { A.TruncToInt64() } -> std::same_as<std::optional<int64_t>>;  // toward zero
  { A.RoundToInt64() } -> std::same_as<std::optional<int64_t>>;  // nearest, ties to even
  { A + B } -> std::same_as<TNumber>;
  { A - B } -> std::same_as<TNumber>;
  { A* B } -> std::same_as<TNumber>;
  { A / B } -> std::same_as<TNumber>;
  { -A } -> std::same_as<TNumber>;
  { A == B } -> std::same_as<bool>;
  { A <=> B } -> std::same_as<std::partial_ordering>;
  { Sqrt(A) } -> std::same_as<TNumber>;
  { Trunc(A) } -> std::same_as<TNumber>;  // toward zero
  { Round(A) } -> std::same_as<TNumber>;  // nearest, halves away from zero
  { Abs(A) } -> std::same_as<TNumber>;
  { Frexp(A, Exponent) } -> std::same_as<TNumber>;  // as std::frexp
  { Ldexp(A, N) } -> std::same_as<TNumber>;         // A * 2^N rounded once
  { IsNan(A) } -> std::same_as<bool>;
  { IsInf(A) } -> std::same_as<bool>;
  { SignBit(A) } -> std::same_as<bool>;
};

}  // namespace veltrane
