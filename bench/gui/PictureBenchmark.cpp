// The picture's mouse, until the new picture is on screen, on the offscreen
// platform: one drag step (the motion event, the rendering the next pass of
// the event loop runs, the synchronous repaint of the image), with its median
// and 99th percentile over the iterations; a burst of 200 motion events
// delivered at once, answered by one rendering for the last; and the peak
// resident memory before and after 10,000 drag steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTest>

#include "Program.h"

namespace veltrane {
namespace {

using TClock = std::chrono::steady_clock;

// Holds the left button down on the image while it lives. Every step moves
// 5 pixels to the right: 1.5 degrees, so that each one asks for a new
// horizontal angle, the view going round and round.
class TDrag {
 public:
  TDrag() : image_(Program().Panel.ViewWindow()->Image()) {
    QTest::mousePress(image_, Qt::LeftButton, {}, position_);
  }
  ~TDrag() {
    QTest::mouseRelease(image_, Qt::LeftButton, {}, position_);
    Program().Alfa->setFocus();  // where the keystroke benchmarks type
    QCoreApplication::processEvents();
  }
  TDrag(const TDrag&) = delete;
  TDrag& operator=(const TDrag&) = delete;

  void Move() {
    position_.rx() += kStepPixels;
    QTest::mouseMove(image_, position_);
  }
  // The motion event, then the pass of the event loop that renders.
  void Step() {
    Move();
    QCoreApplication::processEvents();
  }

 private:
  static constexpr int kStepPixels = 5;
  QWidget* image_;
  QPoint position_{300, 300};
};

double Milliseconds(TClock::duration Duration) {
  return std::chrono::duration<double, std::milli>(Duration).count();
}

// The sample below which the given share of the samples lie.
double Percentile(std::vector<double> Samples, double Share) {
  if (Samples.empty()) return 0;
  std::sort(Samples.begin(), Samples.end());
  const auto rank = static_cast<size_t>(Share * static_cast<double>(Samples.size() - 1) + 0.5);
  return Samples[rank];
}

// The process's peak resident memory so far, in KiB.
double PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  }
  return 0;
}

void ReportRenderings(benchmark::State& State, int RenderingsBefore, const char* Name) {
  State.counters[Name] = static_cast<double>(Program().Renderings - RenderingsBefore) /
                         static_cast<double>(State.iterations());
}

void PictureDragStep(benchmark::State& State) {
  TDrag drag;
  std::vector<double> samples;
  const int renderingsBefore = Program().Renderings;
  for (auto _ : State) {
    const TClock::time_point start = TClock::now();
    drag.Step();
    samples.push_back(Milliseconds(TClock::now() - start));
  }
  ReportRenderings(State, renderingsBefore, "renderings_per_step");
  State.counters["median_ms"] = Percentile(samples, 0.5);
  State.counters["p99_ms"] = Percentile(samples, 0.99);
}
BENCHMARK(PictureDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void PictureBurst(benchmark::State& State) {
  constexpr int kMoves = 200;
  TDrag drag;
  const int renderingsBefore = Program().Renderings;
  for (auto _ : State) {
    for (int i = 0; i < kMoves; ++i)
      drag.Move();
    QCoreApplication::processEvents();
  }
  ReportRenderings(State, renderingsBefore, "renderings_per_burst");
}
BENCHMARK(PictureBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

void PictureMemory(benchmark::State& State) {
  constexpr int kSteps = 10000;
  constexpr int kWarmUpSteps = 100;  // the memory the first renderings keep for reuse
  TDrag drag;
  for (int i = 0; i < kWarmUpSteps; ++i)
    drag.Step();
  const double before = PeakResidentKib();
  for (auto _ : State) {
    for (int i = 0; i < kSteps; ++i)
      drag.Step();
  }
  const double after = PeakResidentKib();
  State.counters["peak_rss_before_kib"] = before;
  State.counters["peak_rss_after_kib"] = after;
  State.counters["peak_rss_growth_kib"] = after - before;
}
BENCHMARK(PictureMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace veltrane
