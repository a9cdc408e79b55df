// The evaluator on the three default formulas over the default grid, beside a
// conventional parse-once evaluator (muparser) on the same formulas and points.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "calcul/CalculForm.h"
#include "reference/RewritingEvaluator.h"

namespace {

const std::array<std::string, 3> kFormulas = {"2*sin(r)*(4+2*cos(s))", "r/2*cos(r)*(4+2*cos(s))",
                                              "2*sin(s)"};

struct TGridPoint {
  double R;
  double S;
};

// r from -3.14 to 3.14 in 80 steps and s from 3.14 to 6.28 in 20 steps,
// stepped by repeated addition as a rendering steps them: 81 x 21 points.
std::vector<TGridPoint> DefaultGrid() {
  std::vector<TGridPoint> grid;
  const double rStep = 6.28 / 80;
  const double sStep = 3.14 / 20;
  double r = -3.14;
  for (int i = 0; i <= 80; ++i, r += rStep) {
    double s = 3.14;
    for (int j = 0; j <= 20; ++j, s += sStep)
      grid.push_back({r, s});
  }
  return grid;
}

const std::vector<TGridPoint>& Grid() {
  static const std::vector<TGridPoint> grid = DefaultGrid();
  return grid;
}

constexpr const char* kTimePerEvaluation = "time/eval";

void SetEvaluationCounter(benchmark::State& State) {
  const double evaluationsPerIteration = static_cast<double>(Grid().size() * kFormulas.size());
  State.counters[kTimePerEvaluation] =
      benchmark::Counter(evaluationsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// One way of evaluating over the default grid, three formulas per point.
using TEvaluate = void (*)(const veltrane::TCalculForm&, const std::string&, double&, std::string&);

void EvaluateOverGrid(benchmark::State& State, TEvaluate Evaluate) {
  veltrane::TCalculForm form;
  std::string message;
  for (auto _ : State) {
    for (const TGridPoint& point : Grid()) {
      form.VarR = point.R;
      form.VarS = point.S;
      for (const std::string& formula : kFormulas) {
        double value = 0;
        Evaluate(form, formula, value, message);
        benchmark::DoNotOptimize(value);
      }
    }
  }
  SetEvaluationCounter(State);
}

void EvaluateTranslated(const veltrane::TCalculForm& Form, const std::string& Formula,
                        double& Value, std::string& Message) {
  Form.EvaluateFormula(Formula, Value, Message);
}

void BM_EvaluateFormula(benchmark::State& State) {
  EvaluateOverGrid(State, &EvaluateTranslated);
}
BENCHMARK(BM_EvaluateFormula);

// Parsed once before the timing; both evaluators must agree on every point.
void BM_Muparser(benchmark::State& State) {
  double r = 0;
  double s = 0;
  std::array<mu::Parser, 3> parsers;
  for (size_t i = 0; i < parsers.size(); ++i) {
    parsers[i].DefineVar("r", &r);
    parsers[i].DefineVar("s", &s);
    parsers[i].SetExpr(kFormulas[i]);
  }
  veltrane::TCalculForm form;
  std::string message;
  for (const TGridPoint& point : Grid()) {
    r = form.VarR = point.R;
    s = form.VarS = point.S;
    for (size_t i = 0; i < parsers.size(); ++i) {
      double value = 0;
      form.EvaluateFormula(kFormulas[i], value, message);
      if (std::fabs(parsers[i].Eval() - value) > 1e-12) {
        State.SkipWithError("the two evaluators disagree");
        return;
      }
    }
  }
  for (auto _ : State) {
    for (const TGridPoint& point : Grid()) {
      r = point.R;
      s = point.S;
      for (mu::Parser& parser : parsers)
        benchmark::DoNotOptimize(parser.Eval());
    }
  }
  SetEvaluationCounter(State);
}
BENCHMARK(BM_Muparser);

// The text rewriting on every call, as the translated form's reference.
void BM_EvaluateFormulaByRewriting(benchmark::State& State) {
  EvaluateOverGrid(State, &veltrane::EvaluateFormulaByRewriting);
}
BENCHMARK(BM_EvaluateFormulaByRewriting);

// The time per evaluation of each benchmark over all its repetitions
// (--benchmark_repetitions), for the closing comparison: the median and the
// spread from the fastest to the slowest repetition.
class TComparingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& run : Runs) {
      const auto counter = run.counters.find(kTimePerEvaluation);
      if (counter != run.counters.end() && run.run_type == Run::RT_Iteration) {
        ns_per_evaluation_[run.run_name.function_name].push_back(counter->second.value * 1e9);
      }
    }
  }

  void PrintComparison() const {
    const auto ours = ns_per_evaluation_.find("BM_EvaluateFormula");
    const auto theirs = ns_per_evaluation_.find("BM_Muparser");
    if (ours == ns_per_evaluation_.end() || theirs == ns_per_evaluation_.end()) return;
    const TSummary o = Summarise(ours->second);
    const TSummary t = Summarise(theirs->second);
    std::printf(
        "EvaluateFormula %.1f ns per evaluation (%.1f to %.1f), muparser %.1f ns per "
        "evaluation (%.1f to %.1f), ratio of medians %.2f, over %zu repetitions\n",
        o.Median, o.Low, o.High, t.Median, t.Low, t.High, o.Median / t.Median,
        std::min(ours->second.size(), theirs->second.size()));
  }

 private:
  struct TSummary {
    double Median;
    double Low;
    double High;
  };

  static TSummary Summarise(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    const size_t n = Values.size();
    const double median = n % 2 == 1 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
    return {median, Values.front(), Values.back()};
  }

  std::map<std::string, std::vector<double>> ns_per_evaluation_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintComparison();
  benchmark::Shutdown();
  return 0;
}
