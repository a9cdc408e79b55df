// Renderings of the panel's defaults with the formulas that cost the most per
// corner: long whole powers whose base changes from corner to corner (every
// corner multiplies out its own steps until the rendering's budget of steps
// is spent), pasted formulas and texts as long as a formula may be
// (kMaxFormulaLength), deeply nested functions, and facets that lie hundreds
// of times over each other. Each rendering must stay well under a
// second. Both renderings run with a host that does nothing, so the
// progressive one neither pauses nor repaints.
#include <benchmark/benchmark.h>

#include <string>

#include "common/FloatError.h"
#include "engine/Plotter.h"
#include "engine/RenderHost.h"

namespace veltrane {
namespace {

constexpr size_t kLongest = kMaxFormulaLength;

std::string Repeat(const std::string& Piece, int Times) {
  std::string text;
  for (int i = 0; i < Times; ++i)
    text += Piece;
  return text;
}

// Piece repeated after Head until the text is Length characters long, the
// last piece cut short by a closing term of one character when needed.
std::string Fill(const std::string& Head, const std::string& Piece, size_t Length) {
  std::string text = Head;
  while (text.size() + Piece.size() <= Length)
    text += Piece;
  while (text.size() + 2 <= Length)
    text += "+r";
  return text;
}

TPanelState WithFormulas(const std::string& X, const std::string& Y, const std::string& Z) {
  TPanelState panel;
  panel.EditRovX = X;
  panel.EditRovY = Y;
  panel.EditRovZ = Z;
  return panel;
}

TPanelState PerCornerPowers() {
  return WithFormulas("(1+r/1e9+s/1e10)^1048576", "(1.0000001+r*s/1e12)^1000000",
                      "(1+s/1e9-r/1e10)^(-1048576)");
}

// The slowest steps: quotients, carried down through the subnormals to zero,
// where every step past 2^-895 takes the wide path.
TPanelState PerCornerPowersToZero() {
  return WithFormulas("(1.001+r/1e12)^(-1048576)", "(1.001+s/1e12)^(-1048576)",
                      "(0.999-r*s/1e12)^1048576");
}

TPanelState PastedFormulas() {
  return WithFormulas(Fill("r", "+sin(r*1.1)*cos(s)", kLongest),
                      Fill("s", "+cos(r*1.3)*sin(s)", kLongest),
                      Fill("1", "+sin(s*0.7)/(2+cos(r))", kLongest));
}

// The longest texts, of the shapes that give the most operations per
// character: a sum of products of the parameters, a chain of powers (each
// a power of a fractional exponent, taken by the exponential), a chain of
// short whole powers, and many functions.
TPanelState LongestSums() {
  const std::string sum = Fill("r", "+r*s", kLongest);
  return WithFormulas(sum, sum, sum);
}
TPanelState LongestFractionalPowerChain() {
  const std::string chain = Fill("r", "^r", kLongest);
  return WithFormulas(chain, chain, chain);
}
// A chain that never comes to 1: every power is an exponential and a
// logarithm of 64-bit significands.
TPanelState LongestAlternatingPowerChain() {
  const std::string chain = Fill("(r+5)", "^1.1^0.9", kLongest);
  return WithFormulas(chain, chain, chain);
}
// The same chain at a base that changes from corner to corner, so that no
// power comes back at another corner: the most work per character there is.
TPanelState LongestAlternatingPowerChainOfBoth() {
  const std::string chain = Fill("(r+s+5)", "^1.1^0.9", kLongest);
  return WithFormulas(chain, chain, chain);
}
TPanelState LongestWholePowerSum() {
  const std::string powers = Fill("r", "+s^3", kLongest);
  return WithFormulas(powers, powers, powers);
}
TPanelState LongestFunctionSum() {
  const std::string functions = Fill("r", "+sin(r)", kLongest);
  return WithFormulas(functions, functions, functions);
}

TPanelState NestedFunctions() {
  return WithFormulas(Repeat("sin(", 250) + "r" + Repeat(")", 250),
                      Repeat("cos(", 250) + "s" + Repeat(")", 250),
                      Repeat("sin(", 125) + Repeat("cos(", 125) + "r*s" + Repeat(")", 250));
}

// Facets that swing across half the picture at every grid step, seen from
// straight above: every facet lies over the others, and the whole store
// covers the picture about 800 times over. The progressive rendering paints
// it 81 times.
TPanelState PictureSizedFacets() {
  TPanelState panel = WithFormulas("7*cos((r+3.14)*40.0204)", "7*cos((s-3.14)*20.0102)", "0.01*r");
  panel.SpinEditAlfa = "45";
  panel.SpinEditBeta = "90";
  return panel;
}

enum class TRendering { Plocha, Sroubuj };

void BM_SlowRendering(benchmark::State& State, TRendering Rendering, TPanelState Panel) {
  TPlotter plotter;
  TNullHost host;
  int64_t faults = 0;
  for (auto _ : State) {
    try {
      if (Rendering == TRendering::Plocha) {
        plotter.Plocha(Panel, host);
      } else {
        plotter.Sroubuj(Panel, host);
      }
    } catch (const EFloatError&) {
      ++faults;  // a fault ends the rendering where it happens
    }
  }
  State.counters["facets"] = plotter.Stats().Facets;
  State.counters["faults"] = static_cast<double>(faults);
  State.counters["power_steps"] =
      static_cast<double>(kRenderingPowerSteps - plotter.CalculForm.RenderingPowerStepsLeft());
}

struct TSlowPanel {
  const char* Name;
  TPanelState (*Panel)();
};

const TSlowPanel kSlowPanels[] = {
    {"per_corner_powers", PerCornerPowers},
    {"per_corner_powers_to_zero", PerCornerPowersToZero},
    {"pasted_longest", PastedFormulas},
    {"longest_sums", LongestSums},
    {"longest_fractional_power_chain", LongestFractionalPowerChain},
    {"longest_alternating_power_chain", LongestAlternatingPowerChain},
    {"longest_alternating_power_chain_of_r_and_s", LongestAlternatingPowerChainOfBoth},
    {"longest_whole_power_sum", LongestWholePowerSum},
    {"longest_function_sum", LongestFunctionSum},
    {"nested_functions_250", NestedFunctions},
    {"picture_sized_facets", PictureSizedFacets},
};

const int kRegistered = [] {
  for (const TSlowPanel& slow : kSlowPanels) {
    benchmark::RegisterBenchmark((std::string("Plocha/") + slow.Name).c_str(), BM_SlowRendering,
                                 TRendering::Plocha, slow.Panel())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Sroubuj/") + slow.Name).c_str(), BM_SlowRendering,
                                 TRendering::Sroubuj, slow.Panel())
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace
}  // namespace veltrane
