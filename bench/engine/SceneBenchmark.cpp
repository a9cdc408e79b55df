// Scenes: the whole-surface rendering of one default surface beside two
// (the panel's surface and a copy of it with colours of its own, so that
// both take the scene's renderer), in both occlusions: two should take at
// most 2.2 times one. Then one surface of a 500 x 500 grid (251,001
// facets) at 600 pixels, in both occlusions, beside the panel's defaults
// drawn the panel's way.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Plotter.h"
#include "panel/Occlusion.h"
#include "panel/Scene.h"

namespace veltrane {
namespace {

TOcclusion OcclusionOf(int64_t Argument) {
  return Argument == 0 ? TOcclusion::Painter : TOcclusion::Exact;
}

// Arguments: the surfaces (1 or 2), and 0 for the painter's occlusion or 1
// for exact.
void SceneOfDefaultSurfaces(benchmark::State& State) {
  TSceneState scene;
  scene.FirstLook.Name = "first";  // drawn by the scene's renderer, as the second is
  if (State.range(0) == 2) {
    TSurface copy;
    copy.Look.Front = {200, 200, 200};
    scene.More.push_back(copy);
  }
  TPlotter plotter;
  plotter.Occlusion = OcclusionOf(State.range(1));
  TNullHost host;
  for (auto _ : State)
    plotter.PlochaOfScene(scene, host);
  State.counters["facets"] = plotter.Stats().Facets;
  State.SetLabel(std::string(OcclusionName(plotter.Occlusion)));
}
BENCHMARK(SceneOfDefaultSurfaces)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Argument: 0 for the painter's occlusion or 1 for exact.
void SceneOfAFineGrid(benchmark::State& State) {
  TSceneState scene;
  scene.FirstLook.Grid = {500, 500};
  TPlotter plotter;
  plotter.Occlusion = OcclusionOf(State.range(0));
  TNullHost host;
  for (auto _ : State)
    plotter.PlochaOfScene(scene, host);
  State.counters["facets"] = plotter.Stats().Facets;
  State.SetLabel(std::string(OcclusionName(plotter.Occlusion)));
}
BENCHMARK(SceneOfAFineGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The panel's own rendering of its defaults, the peer of one scene surface.
void PanelDefaults(benchmark::State& State) {
  TPlotter plotter;
  plotter.Occlusion = OcclusionOf(State.range(0));
  TNullHost host;
  for (auto _ : State)
    plotter.Plocha(TPanelState{}, host);
  State.SetLabel(std::string(OcclusionName(plotter.Occlusion)));
}
BENCHMARK(PanelDefaults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace veltrane
