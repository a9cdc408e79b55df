// The progressive rendering from a fuzzed panel (FuzzPanel.h), without the
// pause, held to its plain form (FuzzRenderings.h) up to the repaint that the
// input names.
//
// After every band the plain form sorts and draws the whole store so far, so
// its cost grows with the square of the bands drawn. Most inputs end after a
// few strips, which reach every way the plotter draws a pass (held back, or
// flushed for a repaint, a fault or the end); an input that names more
// repaints than the grid has strips renders it whole.
#include <cstddef>
#include <cstdint>

#include "FuzzPanel.h"
#include "FuzzRenderings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static veltrane::fuzz::TRenderingPair renderings;
  const veltrane::fuzz::TFuzzPanel input = veltrane::fuzz::PanelOf(Data, Size);
  if (!veltrane::fuzz::HasFewCells(input.Panel)) return -1;
  renderings.RequireSame(veltrane::reference::TRendering::Progressive, input);
  return 0;
}
