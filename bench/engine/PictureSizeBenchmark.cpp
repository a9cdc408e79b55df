// The whole-surface rendering of the panel's defaults at 600, 1,200, 2,400
// and 4,800 pixels square, in memory: its time should grow no faster than
// the pixels.
#include <benchmark/benchmark.h>

#include "engine/PictureSize.h"
#include "engine/Plotter.h"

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

}  // namespace
}  // namespace veltrane
