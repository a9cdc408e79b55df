// The preparing of the facets beside the fill, as both painters of the
// whole surface do it (BandPainter.h, ExactPainter.h), in the protocol of
// IPainter (Painter.h): the worker takes the facets from the front of the
// store as they are filed, this thread from the back once all are, until
// they meet (EntryClaims.h).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/CornerTable.h"
#include "engine/Facets.h"
#include "engine/fast/EntryClaims.h"
#include "engine/fast/Worker.h"
#include "graph3d/Draw3D.h"

namespace veltrane {

struct TPreparingSession {
  const TDraw3D* Draw3D = nullptr;
  const TFacetStore* Facets = nullptr;
  TCornerTable* Corners = nullptr;
  TWorker* Worker = nullptr;
  int32_t Count = 0;       // the facets to prepare, from the first
  bool Preparing = false;  // the worker may be preparing
  TEntryClaims Claims;     // who takes which facets

  // Facets are taken in chunks this large: small enough that the threads
  // end together, large enough that taking one costs nothing beside its
  // work.
  static constexpr int32_t kChunk = 32;

  // Starts the worker on Front, which takes facets from the front, for
  // facets 0..FacetCount - 1 of Store.
  void Start(const TDraw3D& Raster, const TFacetStore& Store, int32_t FacetCount,
             TCornerTable& Table, TWorker& Thread, std::function<void()> Front) {
    Draw3D = &Raster;
    Facets = &Store;
    Corners = &Table;
    Worker = &Thread;
    Count = FacetCount;
    Claims.Start();
    Preparing = true;
    Thread.Start(std::move(Front));
  }
  // All are filed: Back takes facets from the back here until none are
  // left; then the worker is waited for.
  void Finish(const std::function<void()>& Back) {
    Claims.Close(Count);
    Back();
    Preparing = false;
    Worker->Wait();
  }
  // Calls Prepare(First, Last) for chunks of facets First..Last - 1 taken
  // from the front (the worker's side) or from the back (this thread's,
  // once all are filed) until none are left, or until Prepare returns
  // false.
  template <class TPrepare>
  void TakeChunks(bool Front, TPrepare&& Prepare) {
    for (;;) {
      const TEntryClaims::TChunk chunk =
          Front ? Claims.TakeFront(kChunk, Count) : Claims.TakeBack(kChunk);
      if (chunk.First == chunk.Last || !Prepare(chunk.First, chunk.Last)) return;
    }
  }
  // Stops the worker taking facets and waits for it; nothing when no
  // preparing is under way.
  void Abandon() {
    if (!Preparing) return;
    Claims.Abandon();
    Preparing = false;
    Worker->Wait();
  }
};

}  // namespace veltrane
