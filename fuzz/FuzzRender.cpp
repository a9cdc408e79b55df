// The whole-surface rendering from a fuzzed panel (FuzzPanel.h), held to its
// plain form (FuzzRenderings.h). It repaints once, at its end, so the host
// never ends it.
#include <cstddef>
#include <cstdint>

#include "FuzzPanel.h"
#include "FuzzRenderings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static veltrane::fuzz::TRenderingPair Renderings;
  const veltrane::fuzz::TFuzzPanel input = veltrane::fuzz::PanelOf(data, size);
  if (!veltrane::fuzz::HasFewCells(input.Panel)) return -1;
  Renderings.RequireSame(veltrane::reference::TRendering::Whole, input);
  return 0;
}
