// The whole-surface rendering from a fuzzed panel (FuzzPanel.h), held to its
// plain form (FuzzRenderings.h). It repaints once, at its end, so the host
// never ends it.
#include <cstddef>
#include <cstdint>

#include "FuzzPanel.h"
#include "FuzzRenderings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static veltrane::fuzz::TRenderingPair renderings;
  const veltrane::fuzz::TFuzzPanel input = veltrane::fuzz::PanelOf(Data, Size);
  if (!veltrane::fuzz::HasFewCells(input.Panel)) return -1;
  renderings.RequireSame(veltrane::reference::TRendering::Whole, input);
  return 0;
}
