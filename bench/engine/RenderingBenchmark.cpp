// The two renderings of the panel's defaults, in memory: the whole surface
// (everything Plocha does but the screen repaint) and the progressive
// rendering without its pause and without repaints. Then the whole-surface
// rendering by phase on the same data, each phase as the plotter runs it and
// in its plain form, and the two reference figures of the machine: clearing
// the image against memset, and the depth sort against std::sort of whole
// records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/AxisFacets.h"
#include "engine/Constants.h"
#include "engine/CornerTable.h"
#include "engine/FacetOrder.h"
#include "engine/FillFacet.h"
#include "engine/GridPlan.h"
#include "engine/GridWalk.h"
#include "engine/Plotter.h"
#include "engine/fast/FacetPainter.h"
#include "reference/DrawFacet.h"
#include "reference/SortFacets.h"

namespace veltrane {
namespace {

void WholeSurface(benchmark::State& State) {
  TPlotter Plotter;
  TNullHost Host;
  for (auto _ : State)
    Plotter.Plocha(TPanelState{}, Host);
  State.counters["facets"] = Plotter.Stats().Facets;
}
BENCHMARK(WholeSurface)->Unit(benchmark::kMillisecond);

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

// A plotter whose view (eye, light, world window, steps) is set for the
// defaults, with the pieces of a whole-surface rendering at hand.
struct TDefaultScene {
  TDefaultScene() {
    TNullHost Host;
    Plotter.Plocha(TPanelState{}, Host);
    ReadPanel(TPanelState{}, Plotter.Draw3D, Values);
  }

  // The fill of Plocha, with the corner table or (Corners null) evaluating
  // every corner of every cell; returns the count.
  int32_t Fill(TCornerTable* Corners) {
    TDraw3D& D = Plotter.Draw3D;
    if (Corners != nullptr) Corners->Clear();
    Plotter.CalculForm.VarR = D.RMin;
    FillAxisFacets(*Plotter.Facets, D.Eye);
    TFacetFiller Filler(Plotter.CalculForm, D, Values, *Plotter.Facets, kAxisFacetCount, Corners);
    WalkWholeGrid(
        Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, GridLimitsOf(D),
        [&] {
          Filler.FillFacet();
          return true;
        },
        [] {});
    return Filler.FacetCount();
  }

  void LoadOrder(TFacetOrder& Order, int32_t Count) const {
    Order.Clear();
    for (int32_t k = 0; k < Count; ++k)
      Order.Append((*Plotter.Facets)[k].Depth, k);
  }

  TPlotter Plotter;
  TRenderValues Values;
};

// Reading the panel, clearing the image, the view, the steps and the check
// that the grid ends.
void Phase1Prepare(benchmark::State& State) {
  TDefaultScene Scene;
  TDraw3D& D = Scene.Plotter.Draw3D;
  const TPanelState Panel;
  for (auto _ : State) {
    TRenderValues Values;
    ReadPanel(Panel, D, Values);
    D.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    D.SetWorldWindow(D.XMin, D.XMax, D.YMin, D.YMax);
    D.SetEye(D.Eye, Values.ViewAlpha, Values.ViewBeta, D.Distance);
    D.SetLight(D.LightDir, D.LightAlpha, D.LightBeta);
    SetGridSteps(D);
    CheckWholeGrid(D, Panel);
  }
}
BENCHMARK(Phase1Prepare)->Unit(benchmark::kMicrosecond);

void Phase2Fill(benchmark::State& State) {
  TDefaultScene Scene;
  TCornerTable Corners;
  for (auto _ : State)
    Scene.Fill(&Corners);
}
BENCHMARK(Phase2Fill)->Unit(benchmark::kMicrosecond);

void Phase2FillPlain(benchmark::State& State) {
  TDefaultScene Scene;
  int32_t Count = 0;
  for (auto _ : State)
    Count = Scene.Fill(nullptr);
  // Twelve evaluations per grid cell.
  State.SetItemsProcessed(State.iterations() * (Count - kAxisFacetCount) * 12);
}
BENCHMARK(Phase2FillPlain)->Unit(benchmark::kMicrosecond);

void Phase3Sort(benchmark::State& State) {
  TDefaultScene Scene;
  const int32_t Count = Scene.Fill(nullptr);
  TFacetOrder Order;
  for (auto _ : State) {
    Scene.LoadOrder(Order, Count);
    Order.Sort(0, Count - 1);
  }
}
BENCHMARK(Phase3Sort)->Unit(benchmark::kMicrosecond);

void Phase3SortPlain(benchmark::State& State) {
  TDefaultScene Scene;
  const int32_t Count = Scene.Fill(nullptr);
  const std::vector<TFacet> Unsorted(Scene.Plotter.Facets->begin(),
                                     Scene.Plotter.Facets->begin() + Count);
  for (auto _ : State) {
    std::copy(Unsorted.begin(), Unsorted.end(), Scene.Plotter.Facets->begin());
    SortFacets(*Scene.Plotter.Facets, 0, Count - 1);
  }
}
BENCHMARK(Phase3SortPlain)->Unit(benchmark::kMicrosecond);

// The drawing loop and the store put into the order, as Plocha ends.
void Phase4Draw(benchmark::State& State) {
  TDefaultScene Scene;
  TCornerTable Corners;
  const int32_t Count = Scene.Fill(&Corners);
  TFacetOrder Order;
  Scene.LoadOrder(Order, Count);
  Order.Sort(0, Count - 1);
  TFacetPainter Painter;
  TDraw3D& D = Scene.Plotter.Draw3D;
  for (auto _ : State) {
    State.PauseTiming();
    Scene.Fill(&Corners);  // fresh corner pixels, store back as filled
    Scene.LoadOrder(Order, Count);
    Order.Sort(0, Count - 1);
    D.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    State.ResumeTiming();
    Painter.Start(D, /*KeepRuns=*/false);
    Painter.DrawPass(D, *Scene.Plotter.Facets, Order, Count, Corners);
    Order.ApplyTo(*Scene.Plotter.Facets);
  }
  State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(Phase4Draw)->Unit(benchmark::kMicrosecond);

void Phase4DrawPlain(benchmark::State& State) {
  TDefaultScene Scene;
  const int32_t Count = Scene.Fill(nullptr);
  SortFacets(*Scene.Plotter.Facets, 0, Count - 1);
  TDraw3D& D = Scene.Plotter.Draw3D;
  for (auto _ : State) {
    D.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    for (int32_t k = Count - 1; k >= 0; --k)
      DrawFacet(D, (*Scene.Plotter.Facets)[k]);
  }
  State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(Phase4DrawPlain)->Unit(benchmark::kMicrosecond);

// --- the machine's reference figures ---

void ReferenceClearImage(benchmark::State& State) {
  TDraw3D D;
  D.SetImageSize(600, 600);
  for (auto _ : State) {
    D.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    benchmark::DoNotOptimize(D.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ReferenceClearImage)->Unit(benchmark::kMicrosecond);

void ReferenceMemset(benchmark::State& State) {
  std::vector<uint8_t> Image(600 * 600 * 3);
  for (auto _ : State) {
    std::memset(Image.data(), 230, Image.size());
    benchmark::DoNotOptimize(Image.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ReferenceMemset)->Unit(benchmark::kMicrosecond);

// std::sort of the 1,722 whole records of the defaults by depth.
void ReferenceStdSort(benchmark::State& State) {
  TDefaultScene Scene;
  const int32_t Count = Scene.Fill(nullptr);
  const std::vector<TFacet> Unsorted(Scene.Plotter.Facets->begin(),
                                     Scene.Plotter.Facets->begin() + Count);
  std::vector<TFacet> Records;
  for (auto _ : State) {
    State.PauseTiming();
    Records = Unsorted;
    State.ResumeTiming();
    std::sort(Records.begin(), Records.end(),
              [](const TFacet& A, const TFacet& B) { return A.Depth < B.Depth; });
  }
}
BENCHMARK(ReferenceStdSort)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltrane

BENCHMARK_MAIN();
