// The painters of the renderings behind one interface. A rendering chooses
// its painter once, when it starts (TPlotter::PainterFor, by the occlusion
// asked for), and from then on calls it only through IPainter; the painter
// decides for itself how it paints (in bands, from kept runs, or facet by
// facet after a fault), since only it knows what its preparing found.
//
// The protocol, all on the rendering's thread:
//
//   Start                 once, when the rendering begins: nothing is
//                         prepared, nothing kept.
//   the whole surface     StartPreparing(Count) before the fill, Filed(N) as
//                         the fill files facets, then FinishPreparing once
//                         all Count are filed and sorted, or
//                         AbandonPreparing when the fill gives up; then
//                         PaintPass(Count, ...) once.
//   the progressive one   after each band, PrepareNew(Count); PaintPass
//                         for each pass drawn.
//
// Between StartPreparing and FinishPreparing the worker prepares facets
// from the front of the store as they are filed, reading the store, the
// corner table and the picture's view, and writing the painter's records;
// FinishPreparing prepares the rest on this thread, from the back, and waits
// for the worker. A rendering that leaves in between, by an error included,
// ends the preparing with AbandonPreparing, which stops the worker taking
// facets and waits for it; it does nothing when no preparing is under way,
// so a rendering's way out by an error calls it whatever happened before.
// The corner table's pixels must all have been projected, or found to
// fault, before StartPreparing, so that both threads only read them.
//
// A painter keeps what it needs between renderings to reuse its memory;
// when a rendering chooses another painter, Release frees what only this
// one uses.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/CornerTable.h"
#include "engine/FacetOrder.h"
#include "engine/Facets.h"
#include "engine/Shading.h"
#include "engine/fast/Worker.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

// What a rendering paints with, the same objects from Start to its end.
struct TPaintContext {
  TDraw3D* Draw3D = nullptr;  // the picture, its view, its colour fields
  const TFacetStore* Facets = nullptr;
  const TFacetOrder* Order = nullptr;  // the passes' order, farthest last
  TCornerTable* Corners = nullptr;
  TWorker* Worker = nullptr;  // the second thread
  // Whether to paint several pixels at a time where the processor can, as
  // the renderings do; the tests hold the painters to the plain loops too,
  // as processors without the wide instructions run them.
  bool WideLoops = true;
};

class IPainter {
 public:
  virtual ~IPainter() = default;

  // Starts a rendering into Context's picture with its eye and light as
  // they are now; also tells the corner table what the painter reads of it.
  virtual void Start(const TPaintContext& Context) = 0;
  // Frees what only this painter's renderings use.
  virtual void Release() = 0;

  // The whole surface's preparing beside its fill, of facets 0..Count - 1.
  virtual void StartPreparing(int32_t Count) = 0;
  // Facets below N stand in the store with their corners in the table.
  virtual void Filed(int32_t N) = 0;
  virtual void FinishPreparing() = 0;
  virtual void AbandonPreparing() = 0;

  // Prepares the facets of the store below Count not yet prepared. False
  // when the drawing of one of them would fault (or the painter keeps
  // nothing): a pass over them must then be drawn, not held back.
  virtual bool PrepareNew(int32_t Count) = 0;

  // Draws positions Count - 1 down to 0 of the order, which name facets
  // below Count, as the plain loop draws them: over the picture as it
  // stands, or, given a Background, over the picture cleared to it, every
  // pixel of it written even when a fault ends the pass. Leaves the colour
  // fields as the plain loop leaves them and raises the fault that ends the
  // pass. Beside, when given, runs once on this thread as soon as the pass
  // no longer reads the store and the order (while the worker paints, where
  // it does), and may reorder them; a fault raised before that leaves it
  // unrun.
  virtual void PaintPass(int32_t Count, const TFacetColour* Background,
                         const std::function<void()>& Beside) = 0;
};

}  // namespace veltrane
