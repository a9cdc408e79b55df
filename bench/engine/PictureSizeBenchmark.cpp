// The whole-surface rendering of the panel's defaults at 600, 1,200, 2,400
// and 4,800 pixels square, in memory: its time should grow no faster than
// the pixels. Then the painter's and the exact occlusion side by side at 600
// and 2,400 pixels: the exact one should take at most 1.5 times as long.
// Last, the rendering on one thread and on two, warm: what the second
// thread saves a process once it runs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Plotter.h"
#include "output/PictureSize.h"
#include "panel/Occlusion.h"

namespace veltrane {
namespace {

void WholeSurfaceAtSize(benchmark::State& State) {
  const auto side = static_cast<int32_t>(State.range(0));
  TPlotter plotter;
  SizePicture(plotter.Draw3D, side, side);
  TNullHost host;
  for (auto _ : State)
    plotter.Plocha(TPanelState{}, host);
  State.counters["Mpixels"] = static_cast<double>(side) * side / 1e6;
  State.counters["ns/pixel"] = benchmark::Counter(
      static_cast<double>(side) * side,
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
  const auto side = static_cast<int32_t>(State.range(0));
  TPlotter plotter;
  plotter.Occlusion = State.range(1) == 0 ? TOcclusion::Painter : TOcclusion::Exact;
  SizePicture(plotter.Draw3D, side, side);
  TNullHost host;
  for (auto _ : State)
    plotter.Plocha(TPanelState{}, host);
  State.SetLabel(std::string(OcclusionName(plotter.Occlusion)));
}
BENCHMARK(WholeSurfaceByOcclusion)
    ->Args({600, 0})
    ->Args({600, 1})
    ->Args({2400, 0})
    ->Args({2400, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: the side, and the threads (1 or 2).
void WholeSurfaceOnThreads(benchmark::State& State) {
  const auto side = static_cast<int32_t>(State.range(0));
  TPlotter plotter;
  plotter.UseOneThread(State.range(1) == 1);
  SizePicture(plotter.Draw3D, side, side);
  TNullHost host;
  for (auto _ : State)
    plotter.Plocha(TPanelState{}, host);
}
BENCHMARK(WholeSurfaceOnThreads)
    ->ArgsProduct({{600, 1200, 2400}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace veltrane
