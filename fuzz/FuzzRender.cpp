// The whole-surface rendering from a fuzzed panel (FuzzPanel.h), on a fresh
// plotter as after start-up. It either completes or raises EFloatError (a
// fault, or a grid refused before it starts); a crash, a sanitizer report
// (an out-of-bounds write into the image or the facet store among them),
// another exception or a run over the time limit is a finding.
#include <cstddef>
#include <cstdint>

#include "FuzzPanel.h"
#include "common/FloatError.h"
#include "engine/Plotter.h"
#include "engine/RenderHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const veltrane::TPanelState panel = veltrane::fuzz::PanelOf(data, size);
  veltrane::TPlotter plotter;
  veltrane::TNullHost host;
  try {
    plotter.Plocha(panel, host);
  } catch (const veltrane::EFloatError&) {
    // The handler ends here; the program goes on.
  }
  return 0;
}
