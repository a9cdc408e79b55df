// The wide type's operations, each in both forms in the same run: the
// software form (integer arithmetic) and the processor's long double. Each
// iteration runs one operation on one pair of a table of 1,024 finite
// operands between 2^-40 and 2^40, of either sign.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/HardWide.h"
#include "common/SoftWide.h"

namespace {

using veltrane::TWideParts;

constexpr size_t kOperands = 1024;

const std::vector<TWideParts>& Operands() {
  static const std::vector<TWideParts> operands = [] {
    std::mt19937_64 engine(30);
    std::vector<TWideParts> parts;
    for (size_t i = 0; i < kOperands; ++i) {
      const auto field = static_cast<uint16_t>(veltrane::kWideExponentBias - 40 + engine() % 81);
      parts.push_back({engine() % 2 == 0, field, engine() | veltrane::kWideIntegerBit});
    }
    return parts;
  }();
  return operands;
}

template <typename TNumber>
std::vector<TNumber> Values() {
  std::vector<TNumber> values;
  for (const TWideParts& parts : Operands())
    values.push_back(TNumber::FromParts(parts));
  return values;
}

// Runs Operation on the pairs of the table in turn.
template <typename TNumber, typename TOperation>
void RunOnPairs(benchmark::State& State, TOperation Operation) {
  const std::vector<TNumber> values = Values<TNumber>();
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Operation(values[i], values[(i + 1) % kOperands]));
    i = (i + 1) % kOperands;
  }
}

template <typename TNumber>
void BM_WideSum(benchmark::State& State) {
  RunOnPairs<TNumber>(State, [](TNumber A, TNumber B) { return A + B; });
}

template <typename TNumber>
void BM_WideProduct(benchmark::State& State) {
  RunOnPairs<TNumber>(State, [](TNumber A, TNumber B) { return A * B; });
}

template <typename TNumber>
void BM_WideQuotient(benchmark::State& State) {
  RunOnPairs<TNumber>(State, [](TNumber A, TNumber B) { return A / B; });
}

template <typename TNumber>
void BM_WideSquareRoot(benchmark::State& State) {
  RunOnPairs<TNumber>(State, [](TNumber A, TNumber) { return Sqrt(Abs(A)); });
}

template <typename TNumber>
void BM_WideToDouble(benchmark::State& State) {
  RunOnPairs<TNumber>(State, [](TNumber A, TNumber) { return A.ToDouble(); });
}

template <typename TNumber>
void BM_WideOrdering(benchmark::State& State) {
  RunOnPairs<TNumber>(State, [](TNumber A, TNumber B) { return A < B; });
}

// The texts of the table's values as doubles, with 6 to 21 significant digits, as a
// formula or a panel field writes numbers.
template <typename TNumber>
void BM_WideReadDecimal(benchmark::State& State) {
  std::vector<std::string> texts;
  size_t digits = 0;
  for (const veltrane::TSoftWide value : Values<veltrane::TSoftWide>()) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*g", static_cast<int>(6 + digits++ % 16),
                  value.ToDouble());
    texts.emplace_back(text.data());
  }
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(TNumber::ReadDecimal(texts[i]));
    i = (i + 1) % kOperands;
  }
}

#ifdef VELTRANE_HAS_HARD_WIDE
#define VELTRANE_WIDE_BENCHMARK(NAME)                                     \
  BENCHMARK_TEMPLATE(NAME, veltrane::TSoftWide)->Name(#NAME "/software"); \
  BENCHMARK_TEMPLATE(NAME, veltrane::THardWide)->Name(#NAME "/processor")
#else
#define VELTRANE_WIDE_BENCHMARK(NAME) \
  BENCHMARK_TEMPLATE(NAME, veltrane::TSoftWide)->Name(#NAME "/software")
#endif

VELTRANE_WIDE_BENCHMARK(BM_WideSum);
VELTRANE_WIDE_BENCHMARK(BM_WideProduct);
VELTRANE_WIDE_BENCHMARK(BM_WideQuotient);
VELTRANE_WIDE_BENCHMARK(BM_WideSquareRoot);
VELTRANE_WIDE_BENCHMARK(BM_WideToDouble);
VELTRANE_WIDE_BENCHMARK(BM_WideOrdering);
VELTRANE_WIDE_BENCHMARK(BM_WideReadDecimal);

}  // namespace

BENCHMARK_MAIN();
