// The progressive rendering from a fuzzed panel (FuzzPanel.h), on a fresh
// plotter as after start-up, with a host that does not pause. It either
// completes or raises EFloatError; a crash, a sanitizer report, another
// exception or a run over the time limit is a finding. It sorts and paints
// the whole store after every band, so the initial panel alone takes 0.6 s
// under the sanitizers (35 ms optimised): its time limit is 2 s (run-all.sh).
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
    plotter.Sroubuj(panel, host);
  } catch (const veltrane::EFloatError&) {
    // The handler ends here; the program goes on.
  }
  return 0;
}
