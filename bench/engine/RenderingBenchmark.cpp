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
  TPlotter plotter;
  TNullHost host;
  for (auto _ : State)
    plotter.Plocha(TPanelState{}, host);
  State.counters["facets"] = plotter.Stats().Facets;
}
BENCHMARK(WholeSurface)->Unit(benchmark::kMillisecond);

// Without the pause and without repaints: the null host returns at once.
void Progressive(benchmark::State& State) {
  TPlotter plotter;
  TNullHost host;
  for (auto _ : State)
    plotter.Sroubuj(TPanelState{}, host);
  State.counters["facets"] = plotter.Stats().Facets;
  State.counters["bands"] = plotter.Stats().Bands;
}
BENCHMARK(Progressive)->Unit(benchmark::kMillisecond);

// A plotter whose view (eye, light, world window, steps) is set for the
// defaults, with the pieces of a whole-surface rendering at hand.
struct TDefaultScene {
  TDefaultScene() {
    TNullHost host;
    Plotter.Plocha(TPanelState{}, host);
    ReadPanel(TPanelState{}, Plotter.Draw3D, Values);
  }

  // The fill of Plocha, with the corner table or (Corners null) evaluating
  // every corner of every cell; returns the count.
  int32_t Fill(TCornerTable* Corners) {
    TDraw3D& d = Plotter.Draw3D;
    if (Corners != nullptr) Corners->Clear();
    Plotter.CalculForm.VarR = d.RMin;
    FillAxisFacets(*Plotter.Facets, d.Eye);
    TFacetFiller filler(Plotter.CalculForm, d, Values, *Plotter.Facets, kAxisFacetCount, Corners);
    WalkWholeGrid(
        Plotter.CalculForm.VarR, Plotter.CalculForm.VarS, GridLimitsOf(d),
        [&] {
          filler.FillFacet();
          return true;
        },
        [] {});
    return filler.FacetCount();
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
  TDefaultScene scene;
  TDraw3D& d = scene.Plotter.Draw3D;
  const TPanelState panel;
  for (auto _ : State) {
    TRenderValues values;
    ReadPanel(panel, d, values);
    d.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    d.SetWorldWindow(d.XMin, d.XMax, d.YMin, d.YMax);
    d.SetEye(d.Eye, values.ViewAlpha, values.ViewBeta, d.Distance);
    d.SetLight(d.LightDir, d.LightAlpha, d.LightBeta);
    SetGridSteps(d);
    CheckWholeGrid(d, panel);
  }
}
BENCHMARK(Phase1Prepare)->Unit(benchmark::kMicrosecond);

void Phase2Fill(benchmark::State& State) {
  TDefaultScene scene;
  TCornerTable corners;
  for (auto _ : State)
    scene.Fill(&corners);
}
BENCHMARK(Phase2Fill)->Unit(benchmark::kMicrosecond);

void Phase2FillPlain(benchmark::State& State) {
  TDefaultScene scene;
  int32_t count = 0;
  for (auto _ : State)
    count = scene.Fill(nullptr);
  // Twelve evaluations per grid cell.
  State.SetItemsProcessed(State.iterations() * (count - kAxisFacetCount) * 12);
}
BENCHMARK(Phase2FillPlain)->Unit(benchmark::kMicrosecond);

void Phase3Sort(benchmark::State& State) {
  TDefaultScene scene;
  const int32_t count = scene.Fill(nullptr);
  TFacetOrder order;
  for (auto _ : State) {
    scene.LoadOrder(order, count);
    order.Sort(0, count - 1);
  }
}
BENCHMARK(Phase3Sort)->Unit(benchmark::kMicrosecond);

void Phase3SortPlain(benchmark::State& State) {
  TDefaultScene scene;
  const int32_t count = scene.Fill(nullptr);
  const std::vector<TFacet> unsorted(scene.Plotter.Facets->begin(),
                                     scene.Plotter.Facets->begin() + count);
  for (auto _ : State) {
    std::copy(unsorted.begin(), unsorted.end(), scene.Plotter.Facets->begin());
    SortFacets(*scene.Plotter.Facets, 0, count - 1);
  }
}
BENCHMARK(Phase3SortPlain)->Unit(benchmark::kMicrosecond);

// The drawing loop and the store put into the order, as Plocha ends.
void Phase4Draw(benchmark::State& State) {
  TDefaultScene scene;
  TCornerTable corners;
  const int32_t count = scene.Fill(&corners);
  TFacetOrder order;
  scene.LoadOrder(order, count);
  order.Sort(0, count - 1);
  TFacetPainter painter;
  TDraw3D& d = scene.Plotter.Draw3D;
  for (auto _ : State) {
    State.PauseTiming();
    scene.Fill(&corners);  // fresh corner pixels, store back as filled
    scene.LoadOrder(order, count);
    order.Sort(0, count - 1);
    d.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    State.ResumeTiming();
    painter.Start(d, /*KeepRuns=*/false);
    painter.DrawPass(d, *scene.Plotter.Facets, order, count, corners);
    order.ApplyTo(*scene.Plotter.Facets);
  }
  State.SetItemsProcessed(State.iterations() * count);
}
BENCHMARK(Phase4Draw)->Unit(benchmark::kMicrosecond);

void Phase4DrawPlain(benchmark::State& State) {
  TDefaultScene scene;
  const int32_t count = scene.Fill(nullptr);
  SortFacets(*scene.Plotter.Facets, 0, count - 1);
  TDraw3D& d = scene.Plotter.Draw3D;
  for (auto _ : State) {
    d.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    for (int32_t k = count - 1; k >= 0; --k)
      DrawFacet(d, (*scene.Plotter.Facets)[k]);
  }
  State.SetItemsProcessed(State.iterations() * count);
}
BENCHMARK(Phase4DrawPlain)->Unit(benchmark::kMicrosecond);

// --- the machine's reference figures ---

void ReferenceClearImage(benchmark::State& State) {
  TDraw3D d;
  d.SetImageSize(600, 600);
  for (auto _ : State) {
    d.ClearImage(kBackground.R, kBackground.G, kBackground.B);
    benchmark::DoNotOptimize(d.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ReferenceClearImage)->Unit(benchmark::kMicrosecond);

void ReferenceMemset(benchmark::State& State) {
  std::vector<uint8_t> image(600 * 600 * 3);
  for (auto _ : State) {
    std::memset(image.data(), 230, image.size());
    benchmark::DoNotOptimize(image.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ReferenceMemset)->Unit(benchmark::kMicrosecond);

// std::sort of the 1,722 whole records of the defaults by depth.
void ReferenceStdSort(benchmark::State& State) {
  TDefaultScene scene;
  const int32_t count = scene.Fill(nullptr);
  const std::vector<TFacet> unsorted(scene.Plotter.Facets->begin(),
                                     scene.Plotter.Facets->begin() + count);
  std::vector<TFacet> records;
  for (auto _ : State) {
    State.PauseTiming();
    records = unsorted;
    State.ResumeTiming();
    std::sort(records.begin(), records.end(),
              [](const TFacet& A, const TFacet& B) { return A.Depth < B.Depth; });
  }
}
BENCHMARK(ReferenceStdSort)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltrane

BENCHMARK_MAIN();
