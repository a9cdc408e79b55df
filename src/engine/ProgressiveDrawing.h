// The drawing passes of the progressive rendering, each drawn only when its
// picture can be seen.
//
// After every band the rendering sorts the whole store and draws it over
// the picture, but the picture goes on screen only after the last band of a
// strip. A pass paints every stored facet, so where a later pass paints, it
// covers whatever the earlier one left; and a pixel that the later pass does
// not paint is one that no stored facet covers, which the earlier pass did
// not paint either, since the store only grows. So when no facet faults, the
// picture after the later pass is the same whether or not the earlier pass
// was drawn, and the earlier one need not be.
//
// Faults decide when a pass may be held back. A pass is held back only when
// every facet in it is known not to fault (each is prepared first,
// IPainter::PrepareNew), and it is drawn after all as soon as anything
// could see it: before a repaint, when the next band holds a facet that
// would fault (that pass must end on the picture of the one before), and
// when an error ends the rendering (the picture must be the one that the
// plain loop leaves).
#pragma once

#include <cstdint>

#include "engine/FacetOrder.h"
#include "engine/fast/Painter.h"

namespace veltrane {

class TProgressiveDrawing {
 public:
  // Painter, started on Order, draws the passes; the same reasoning holds
  // back the passes of every painter, since each pass paints every pixel
  // that the store covers.
  TProgressiveDrawing(TFacetOrder& Order, IPainter& Painter);

  // After a band: sorts the store so far and draws it, or holds the pass
  // back until Flush.
  void BandDone();
  // Draws the pass held back, if any: before every repaint, and when an
  // error ends the rendering.
  void Flush();

 private:
  TFacetOrder& order_;
  IPainter& painter_;
  int32_t held_count_ = 0;  // the facets of the pass held back; 0: none
};

}  // namespace veltrane
