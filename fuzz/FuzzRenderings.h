// The rendering targets' check: the plotter's rendering and its plain form
// (reference/PlainRenderings.h), on two plotters as after start-up, from the
// same panel and in the same occlusion, must end alike (done, or the same fault kind and message)
// and leave the same counts, the same picture (every pixel), the same facet store (every record,
// bit for bit) and the same renderer's and evaluator's fields. A crash, a sanitizer report, another
// exception or a run over the time limit is a finding too.
//
// The two plotters are kept from one input to the next: a plotter starts a
// thread and takes some 8 MB, and a fresh pair cost as much as a rendering.
// Before each input both are brought back to what a fresh plotter holds in
// everything that a rendering reads (the picture and the renderer's fields,
// the evaluator's variables and budget, the store). What else they keep, the
// plotter's own memory for its work and the evaluator's translations (pure
// functions of the formula texts), must not change any rendering's outcome:
// the unit tests' renderings in a row hold the plotter to that too.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzFinding.h"
#include "FuzzPanel.h"
#include "engine/AxisFacets.h"
#include "engine/Constants.h"
#include "engine/Facets.h"
#include "engine/Plotter.h"
#include "engine/RenderHost.h"
#include "panel/PanelState.h"
#include "reference/CompareRenderings.h"

namespace veltrane::fuzz {

// The picture of the program's view is 600 by 600 pixels; the renderings
// take any size. A smaller one, not square, has bands, rows and runs of every
// kind at a twelfth of the pixels, and the plain rendering of facets the size
// of the picture, all over each other, in a fraction of a second.
inline constexpr int32_t kPictureWidth = 200;
inline constexpr int32_t kPictureHeight = 150;

// The records that a rendering of a grid of at most kMaxCells cells fills:
// the axis facets and every cell, and the progressive rendering computes all
// but the first band twice; one more for a facet that faults half written.
inline constexpr int32_t kRecordsInUse = kAxisFacetCount + 2 * kMaxCells + 1;

// A host that never pauses and ends the rendering, by throwing TStopped from
// Repaint, once it has put RepaintsBeforeStop pictures on screen.
class TStoppingHost : public IRenderHost {
 public:
  struct TStopped {};

  explicit TStoppingHost(int RepaintsBeforeStop) : repaints_left_(RepaintsBeforeStop) {}
  void ShowView() override {}
  void Repaint() override {
    if (repaints_left_-- == 0) throw TStopped();
  }
  void Sleep(int) override {}

 private:
  int repaints_left_;
};

inline bool SameCounts(const TRenderStats& A, const TRenderStats& B) {
  return A.Facets == B.Facets && A.Repaints == B.Repaints && A.Bands == B.Bands;
}

// The store past its first kRecordsInUse records, from the next page on, is
// read-only while the plotters live: a write there faults at once, with the
// writer's stack, and the comparison reads 100 kB rather than 5 MB a store.
class TGuardedStoreTail {
 public:
  explicit TGuardedStoreTail(TFacetStore& Store) : store_(Store) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(Store.data() + kRecordsInUse);
    begin_ = (first + page - 1) & ~(page - 1);
    end_ = reinterpret_cast<uintptr_t>(Store.data() + kFacetCapacity) & ~(page - 1);
    Protect(PROT_READ);
  }
  ~TGuardedStoreTail() { Protect(PROT_READ | PROT_WRITE); }
  TGuardedStoreTail(const TGuardedStoreTail&) = delete;
  TGuardedStoreTail& operator=(const TGuardedStoreTail&) = delete;

  // The records that are not wholly guarded, which the comparison reads.
  int32_t Unguarded() const {
    const uintptr_t bytes = begin_ - reinterpret_cast<uintptr_t>(store_.data());
    return static_cast<int32_t>((bytes + sizeof(TFacet) - 1) / sizeof(TFacet));
  }

 private:
  void Protect(int Access) {
    Require(mprotect(reinterpret_cast<void*>(begin_), end_ - begin_, Access) == 0,
            "the store's tail cannot be guarded");
  }

  TFacetStore& store_;
  uintptr_t begin_;
  uintptr_t end_;
};

class TRenderingPair {
 public:
  TRenderingPair() {
    MakeFresh(fast_);
    MakeFresh(plain_);
  }

  // Runs both forms of Rendering from Input and reports any difference as a
  // finding.
  void RequireSame(reference::TRendering Rendering, const TFuzzPanel& Input) {
    TRenderStats fastStats;
    TRenderStats plainStats;
    const std::string fastEnd = Run(Rendering, false, fast_, Input, fastStats);
    const std::string plainEnd = Run(Rendering, true, plain_, Input, plainStats);
    if (fastEnd != plainEnd)
      Finding(("the renderings end differently: \"" + fastEnd + "\", plainly \"" + plainEnd + "\"")
                  .c_str());
    Require(SameCounts(fastStats, plainStats), "the renderings' counts differ");
    const std::string difference = reference::FirstDifference(
        fast_, plain_, std::max(fast_tail_.Unguarded(), plain_tail_.Unguarded()));
    if (!difference.empty()) Finding(("the renderings leave different " + difference).c_str());
    MakeFresh(fast_);
    MakeFresh(plain_);
  }

 private:
  static std::string Run(reference::TRendering Rendering, bool Plain, TPlotter& Plotter,
                         const TFuzzPanel& Input, TRenderStats& Stats) {
    TStoppingHost host(Input.RepaintsBeforeStop);
    Plotter.Occlusion = Input.Occlusion;
    Plotter.UseOneThread(Input.OneThread);
    try {
      return reference::RunRendering(Rendering, Plain, Plotter, Input.Panel, host, Stats);
    } catch (const TStoppingHost::TStopped&) {
      return "stopped";
    }
  }

  // Back to a fresh plotter's fields, variables, budget and store, with a
  // fresh picture of kPictureWidth by kPictureHeight. Once the stores are
  // found alike, only the records in use can be other than zero: the plain
  // rendering writes no others.
  static void MakeFresh(TPlotter& Plotter) {
    static const TDraw3D kFreshDraw3D = [] {
      TDraw3D draw3D;
      draw3D.SetImageSize(kPictureWidth, kPictureHeight);
      return draw3D;
    }();
    static const TCalculForm kFreshForm;
    Plotter.Draw3D = kFreshDraw3D;
    Plotter.CalculForm = kFreshForm;
    std::memset(Plotter.Facets->data(), 0, sizeof(TFacet) * kRecordsInUse);
  }

  TPlotter fast_;
  TPlotter plain_;
  TGuardedStoreTail fast_tail_{*fast_.Facets};
  TGuardedStoreTail plain_tail_{*plain_.Facets};
};

}  // namespace veltrane::fuzz
