// Random formula texts and random variable values for the evaluator's
// differential tests: the pieces of the formula language and the stray bytes
// around it, and the values where the arithmetic changes its course.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace veltrane {

// Values of r and s where the arithmetic changes its course: zeros of both
// signs, subnormals, the edges of the tested conditions, whole and half
// numbers, and magnitudes near the double range.
inline const std::vector<double>& SpecialValues() {
  static const std::vector<double> values = {
      0.0,     -0.0,  0.5,    0.25,    1,        -1,     2,       -2,           3,
      -3.14,   3.14,  6.28,   1e-10,   1e-12,    -1e-12, 1e-20,   1e-300,       4.9e-324,
      -1e-320, 1e300, -1e300, 1.7e308, -1.7e308, 12,     13,      2.5,          1.0000001,
      1e10,    -1e10, 1e-13,  100,     710,      -745,   0.99999, 2147483647.0, 2147483648.0};
  return values;
}

inline double RandomValue(std::mt19937_64& Random) {
  switch (Random() % 4) {
    case 0: {
      const auto& special = SpecialValues();
      return special[Random() % special.size()];
    }
    case 1:
      return std::uniform_real_distribution<double>(-10, 10)(Random);
    case 2:
      return static_cast<double>(static_cast<int>(Random() % 31) - 10);
    default: {  // any finite double, by its bits
      double value;
      do {
        const uint64_t bits = Random();
        std::memcpy(&value, &bits, sizeof value);
      } while (!std::isfinite(value));
      return value;
    }
  }
}

// Pieces of formula text, picked at random and joined: the words, letters,
// digits, operators and parentheses of the formula language and the stray
// bytes around it, among them the code bytes and other non-ASCII bytes.
inline std::string RandomPiece(std::mt19937_64& Random) {
  static const char* const kWords[] = {"sin", "cos",  "exp",  "ln",  "log",    "arctan",
                                       "tan", "sqr",  "sqrt", "abs", "arcsin", "arccos",
                                       "fa",  "fact", "pi",   "e",   "SIN",    "Sqrt"};
  static const char kSymbols[] = "+-*/^()(().  ";
  switch (Random() % 8) {
    case 0:
      return kWords[Random() % std::size(kWords)];
    case 1:
      return std::string(1, static_cast<char>('a' + Random() % 26));
    case 2:
      return std::string(1, static_cast<char>('A' + Random() % 26));
    case 3: {
      std::string number = std::to_string(Random() % (Random() % 2 ? 10 : 1000));
      if (Random() % 3 == 0) {
        number += '.';
        number += std::to_string(Random() % 100);
      }
      return number;
    }
    case 4:
    case 5:
      return std::string(1, kSymbols[Random() % (sizeof kSymbols - 1)]);
    case 6:
      return std::string(1, static_cast<char>(199 + Random() % 13));
    default:
      return Random() % 2 ? std::string(1, static_cast<char>(128 + Random() % 128))
                          : std::string(1, "rs"[Random() % 2]);
  }
}

inline std::string RandomFormula(std::mt19937_64& Random) {
  const size_t pieces = Random() % 16 == 0 ? 50 + Random() % 300 : Random() % 14;
  std::string formula;
  for (size_t i = 0; i < pieces; ++i)
    formula += RandomPiece(Random);
  return formula;
}

}  // namespace veltrane
