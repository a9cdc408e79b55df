// The evaluator's worst cases: whole powers of billions of steps, and texts as
// long as a formula may be (kMaxFormulaLength) in the shapes that make the
// reduction pass over the text again and again. Each must stay
// far below a second per evaluation. Then the cost of one step of a whole
// power, which sets how many steps a rendering may take (items/s = steps/s),
// beside the wide step that defines it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calcul/Arithmetic.h"
#include "calcul/CalculForm.h"
#include "common/FloatError.h"

namespace {

constexpr int kLongest = static_cast<int>(veltrane::kMaxFormulaLength);

std::string Repeat(const std::string& Piece, int Times) {
  std::string text;
  for (int i = 0; i < Times; ++i)
    text += Piece;
  return text;
}

struct TSlowCase {
  std::string Name;
  std::string Formula;
};

std::vector<TSlowCase> SlowCases() {
  return {
      {"power_near_one_down", "0.9999999999^2000000000"},
      {"power_minus_one", "(-1)^2000000001"},
      {"power_near_one_up", "1.0000001^2000000000"},
      {"power_near_one_divided", "1.0000001^(-2000000000)"},
      {"power_overflow", "(fa(12))^(fa(12))"},
      {"many_long_powers", Repeat("1.0000001^1048576+", 200) + "0"},
      {"nested_functions_250", Repeat("sin(", 250) + "r" + Repeat(")", 250)},
      {"long_sum", "1" + Repeat("+1", kLongest / 2 - 1)},
      {"long_sum_of_numbers", "12" + Repeat("+12", kLongest / 3 - 1)},
      {"long_product", "1" + Repeat("*1", kLongest / 2 - 1)},
      {"deep_nesting", Repeat("(", kLongest / 2 - 1) + "r" + Repeat(")", kLongest / 2 - 1)},
      {"deep_signs", Repeat("(-", kLongest / 4) + "r" + Repeat(")", kLongest / 4)},
      {"many_functions", "r" + Repeat("+sin(r)", kLongest / 7 - 1)},
      {"stray_operands_deep",
       Repeat("(", kLongest / 4) + Repeat("r ", kLongest / 4) + Repeat(")", kLongest / 4)},
      {"stray_blanks_deep",
       Repeat("(", kLongest / 3) + Repeat(" ", kLongest / 3) + Repeat(")", kLongest / 3)},
      {"function_codes_only", Repeat("\xC8", kLongest)},
  };
}

void BM_SlowFormula(benchmark::State& State, const std::string& Formula) {
  veltrane::TCalculForm form;
  form.VarR = 0.5;
  form.VarS = 0.25;
  std::string message;
  for (auto _ : State) {
    double value = 0;
    try {
      form.EvaluateFormula(Formula, value, message);
    } catch (const veltrane::EFloatError&) {
      // A fault ends the evaluation as quickly as a value does.
    }
    benchmark::DoNotOptimize(value);
  }
}

const int kRegistered = [] {
  for (const TSlowCase& c : SlowCases()) {
    benchmark::RegisterBenchmark(("BM_SlowFormula/" + c.Name).c_str(), BM_SlowFormula, c.Formula)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

// The whole powers whose steps are timed: bases near 1 that stay in the
// double range, and bases that carry the value down through the subnormals to
// zero, where every step past 2^-895 takes the wide path.
struct TStepCase {
  const char* Name;
  double Base;
  int32_t Exponent;
};

constexpr TStepCase kStepCases[] = {
    {"multiply_near_one", 1.0000001, 1 << 20},
    {"divide_near_one", 1.0000001, -(1 << 20)},
    {"multiply_down_to_zero", 0.999, 1 << 20},
    {"divide_down_to_zero", 1.001, -(1 << 20)},
    {"multiply_near_power_of_two", 0.9999999999999998, 1 << 20},
};

void BM_PowerSteps(benchmark::State& State, TStepCase C) {
  int64_t steps = 0;
  for (auto _ : State) {
    veltrane::TPowerBudget budget;
    benchmark::DoNotOptimize(veltrane::Power(C.Base, C.Exponent, budget));
    steps += veltrane::kEvaluationPowerSteps - budget.StepsLeft;
  }
  State.SetItemsProcessed(steps);
  State.counters["ns/step"] = benchmark::Counter(
      static_cast<double>(steps) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The definition of a step: the 64-bit product stored to double.
void BM_WideSteps(benchmark::State& State) {
  constexpr int64_t kSteps = 1 << 20;
  for (auto _ : State) {
    double p = 1;
    for (int64_t i = 0; i < kSteps; ++i)
      p = veltrane::StoreDouble(static_cast<long double>(p) * 1.0000001);
    benchmark::DoNotOptimize(p);
  }
  State.SetItemsProcessed(State.iterations() * kSteps);
  State.counters["ns/step"] =
      benchmark::Counter(static_cast<double>(State.iterations() * kSteps) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WideSteps)->Unit(benchmark::kMillisecond);

const int kStepsRegistered = [] {
  for (const TStepCase& c : kStepCases) {
    benchmark::RegisterBenchmark((std::string("BM_PowerSteps/") + c.Name).c_str(), BM_PowerSteps, c)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace
