// The evaluator's worst cases: whole powers of billions of steps, and texts as
// long as the panel's formula fields allow (32767 characters) in the shapes
// that make the reduction pass over the text again and again. Each must stay
// far below a second per evaluation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calcul/CalculForm.h"
#include "common/FloatError.h"

namespace {

constexpr int kLongest = 32767;

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += piece;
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
      {"many_long_powers", Repeat("1.0000001^1048576+", 1000) + "0"},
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

void BM_SlowFormula(benchmark::State& state, const std::string& formula) {
  veltrane::TCalculForm form;
  form.VarR = 0.5;
  form.VarS = 0.25;
  std::string message;
  for (auto _ : state) {
    double value = 0;
    try {
      form.EvaluateFormula(formula, value, message);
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

}  // namespace
