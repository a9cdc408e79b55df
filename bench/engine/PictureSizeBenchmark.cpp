// The whole-surface rendering of the panel's defaults at 600, 1,200, 2,400
// and 4,800 pixels square, in memory: its time should grow no faster than
// the pixels. Then the painter's and the exact occlusion side by side at 600
// and 2,400 pixels: the exact one should take at most 1.5 times as long.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Plotter.h"
#include "output/PictureSize.h"
#include "panel/Occlusion.h"

namespace veltrane {
namespace {

void WholeSurfaceAtSize(benchmark::State& State) {
  const auto Side = static_cast<int32_t>(State.range(0));
  TPlotter Plotter;
  SizePicture(Plotter.Draw3D, Side, Side);
  TNullHost Host;
  for (auto _ : State)
    Plotter.Plocha(TPanelState{}, Host);
  State.counters["Mpixels"] = static_cast<double>(Side) * Side / 1e6;
  State.counters["ns/pixel"] = benchmark::Counter(
      static_cast<double>(Side) * Side,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(WholeSurfaceAtSize)
    ->Arg(600)
    ->Arg(1200)
    ->Arg(2400)
    ->Arg(4800)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: the side, and 0 for the painter's occlusion or 1 for exact.
void WholeSurfaceByOcclusion(benchmark::State& State) {
  const auto Side = static_cast<int32_t>(State.range(0));
  TPlotter Plotter;
  Plotter.Occlusion = State.range(1) == 0 ? TOcclusion::Painter : TOcclusion::Exact;
  SizePicture(Plotter.Draw3D, Side, Side);
  TNullHost Host;
  for (auto _ : State)
    Plotter.Plocha(TPanelState{}, Host);
  State.SetLabel(std::string(OcclusionName(Plotter.Occlusion)));
}
BENCHMARK(WholeSurfaceByOcclusion)
    ->Args({600, 0})
    ->Args({600, 1})
    ->Args({2400, 0})
    ->Args({2400, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace veltrane
