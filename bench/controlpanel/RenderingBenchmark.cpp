// The two renderings of the panel's defaults, and the whole-surface
// rendering split into its phases on the same data: filling the store (the
// evaluations), the depth sort, and the drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "controlpanel/AxisFacets.h"
#include "controlpanel/DrawFacet.h"
#include "controlpanel/FillFacet.h"
#include "controlpanel/GridWalk.h"
#include "controlpanel/Plotter.h"

namespace veltrane {
namespace {

// A plotter that has rendered the defaults once, so that its view (eye,
// light, world window, steps) is set for the phases.
struct TDefaultScene {
  TDefaultScene() {
    TNullHost Host;
    Plotter.Plocha(TPanelState{}, Host);
    ReadPanel(TPanelState{}, Plotter.Draw3D, Values);
  }

  // The fill of Plocha: the axis strip, then the grid; returns the count.
  int32_t Fill() {
    TDraw3D& D = Plotter.Draw3D;
    Plotter.CalculForm.VarR = D.RMin;
    FillAxisFacets(*Plotter.Facets, D.Eye);
    TFacetFiller Filler(Plotter.CalculForm, D, Values, *Plotter.Facets, kAxisFacetCount);
    WalkWholeGrid(
        Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, GridLimitsOf(D),
        [&] {
          Filler.FillFacet();
          return true;
        },
        [] {});
    return Filler.FacetCount();
  }

  TPlotter Plotter;
  TRenderValues Values;
};

void WholeSurface(benchmark::State& State) {
  TPlotter Plotter;
  TNullHost Host;
  for (auto _ : State)
    Plotter.Plocha(TPanelState{}, Host);
  State.counters["facets"] = Plotter.Stats().Facets;
}
BENCHMARK(WholeSurface)->Unit(benchmark::kMillisecond);

void WholeSurfaceFill(benchmark::State& State) {
  TDefaultScene Scene;
  int32_t Count = 0;
  for (auto _ : State)
    Count = Scene.Fill();
  // Twelve evaluations per grid cell.
  State.SetItemsProcessed(State.iterations() * (Count - kAxisFacetCount) * 12);
}
BENCHMARK(WholeSurfaceFill)->Unit(benchmark::kMillisecond);

void WholeSurfaceSort(benchmark::State& State) {
  TDefaultScene Scene;
  const int32_t Count = Scene.Fill();
  const auto Unsorted = std::make_unique<TFacetStore>(*Scene.Plotter.Facets);
  for (auto _ : State) {
    State.PauseTiming();
    std::copy(Unsorted->begin(), Unsorted->begin() + Count, Scene.Plotter.Facets->begin());
    State.ResumeTiming();
    SortFacets(*Scene.Plotter.Facets, 0, Count - 1);
  }
}
BENCHMARK(WholeSurfaceSort)->Unit(benchmark::kMillisecond);

void WholeSurfaceDraw(benchmark::State& State) {
  TDefaultScene Scene;
  const int32_t Count = Scene.Fill();
  SortFacets(*Scene.Plotter.Facets, 0, Count - 1);
  TDraw3D& D = Scene.Plotter.Draw3D;
  for (auto _ : State) {
    D.ClearImage(255, 255, 230);
    for (int32_t k = Count - 1; k >= 0; --k)
      DrawFacet(D, (*Scene.Plotter.Facets)[k]);
  }
  State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(WholeSurfaceDraw)->Unit(benchmark::kMillisecond);

// Without the pause and without repaints: the null host returns at once.
void Progressive(benchmark::State& State) {
  TPlotter Plotter;
  TNullHost Host;
  for (auto _ : State)
    Plotter.Sroubuj(TPanelState{}, Host);
  State.counters["facets"] = Plotter.Stats().Facets;
  State.counters["bands"] = Plotter.Stats().Bands;
}
BENCHMARK(Progressive)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrane

BENCHMARK_MAIN();
