// A keystroke in a view-angle spin box of the desktop program, until the new
// picture is on screen: the key event, the handler (reading the panel and
// the whole-surface rendering) and the synchronous repaint of the image, on
// the offscreen platform. The repaint alone is measured beside it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "Program.h"
#include "gui/AngleSpinBox.h"

namespace veltrane {
namespace {

// Events that a keystroke leaves queued are handled between the timings.
void Settle(benchmark::State& State) {
  State.PauseTiming();
  QApplication::processEvents();
  State.ResumeTiming();
}

void Report(benchmark::State& State, int RenderingsBefore) {
  State.counters["renderings_per_key"] =
      static_cast<double>(Program().Renderings - RenderingsBefore) /
      static_cast<double>(State.iterations());
}

// The Up and Down keys in turn: 30, 31, 30, ...
void KeystrokeArrow(benchmark::State& State) {
  TProgram& p = Program();
  const int before = p.Renderings;
  bool up = true;
  for (auto _ : State) {
    QTest::keyClick(p.Alfa, up ? Qt::Key_Up : Qt::Key_Down);
    up = !up;
    Settle(State);
  }
  Report(State, before);
}
BENCHMARK(KeystrokeArrow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Typing: Backspace and the digit in turn: "30", "3", "30", ...
void KeystrokeDigit(benchmark::State& State) {
  TProgram& p = Program();
  QLineEdit* const text = p.Alfa->findChild<QLineEdit*>();
  text->setText("30");
  text->end(false);
  QApplication::processEvents();
  const int before = p.Renderings;
  bool erase = true;
  for (auto _ : State) {
    if (erase) {
      QTest::keyClick(p.Alfa, Qt::Key_Backspace);
    } else {
      QTest::keyClick(p.Alfa, Qt::Key_0);
    }
    erase = !erase;
    Settle(State);
  }
  Report(State, before);
}
BENCHMARK(KeystrokeDigit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The synchronous repaint of the 600 x 600 image alone.
void RepaintOnly(benchmark::State& State) {
  TProgram& p = Program();
  for (auto _ : State) {
    p.Panel.ViewWindow()->Repaint();
    Settle(State);
  }
}
BENCHMARK(RepaintOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace veltrane

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  veltrane::TProgram program;
  veltrane::TheProgram = &program;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
