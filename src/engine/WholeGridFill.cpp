#include "engine/WholeGridFill.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/FloatError.h"
#include "engine/FillFacet.h"
#include "engine/GridWalk.h"
#include "graph3d/CornerPixel.h"

namespace veltrane {

namespace {

void CopyOtherVariables(const TCalculForm& From, TCalculForm& To) {
  To.VarX = From.VarX;
  To.VarY = From.VarY;
  To.VarZ = From.VarZ;
  To.VarT = From.VarT;
  To.VarJ = From.VarJ;
  To.VarC = From.VarC;
  To.VarN = From.VarN;
}

// Entries are taken this many at a time: some microseconds of work.
constexpr int32_t kChunk = 16;
// The least room for entries that the worker takes before the naming ends.
constexpr size_t kEarlyEntries = 4096;

}  // namespace

bool TWholeGridFill::NameAndEvaluate(TCalculForm& Form, TCalculForm& SecondForm,
                                     const TDraw3D& Draw3D, const TRenderValues& Values,
                                     TCornerTable& Corners, int32_t Room, TWorker& Worker) {
  evaluated_all_ = false;
  spent_no_steps_ = false;
  const size_t Early = std::max({kEarlyEntries, keys_.size(), early_keys_.size()});
  early_keys_.resize(Early);
  early_.resize(Early);
  early_end_ = 0;
  front_messages_.Clear();
  back_messages_.Clear();
  CopyOtherVariables(Form, SecondForm);
  const bool Budgeted = Form.InRendering();
  const int64_t Budget = Form.RenderingPowerStepsLeft();
  if (Budgeted) {
    SecondForm.StartRendering(Budget);
  } else {
    SecondForm.EndRendering();
  }

  claims_.Start();
  bool FrontEvaluated = false;
  TWorkerJob Second(Worker,
                    [&] { FrontEvaluated = EvaluateFront(SecondForm, Draw3D, Values, Corners); });
  // However the naming ends, the worker stops taking entries before the
  // job is waited for.
  struct TAbandonOnExit {
    TEntryClaims& Claims;
    bool Armed = true;
    ~TAbandonOnExit() {
      if (Armed) Claims.Abandon();
    }
  } Abandon{claims_};
  if (!NameCorners(Draw3D, Corners, Room)) return false;
  const int32_t Count = Corners.Entries();
  evaluated_.assign(static_cast<size_t>(Count), 0);
  Abandon.Armed = false;
  claims_.Close(Count);
  const bool BackEvaluated = EvaluateBack(Form, Draw3D, Values, Corners);
  Second.Wait();
  SetEarly(Corners);

  // The worker evaluated the entries below Front in the plain fill's order
  // and with the whole budget, as the plain fill does; this thread the rest,
  // with the whole budget too. An evaluation depends on one thing besides
  // the formula and the variables: how much of the rendering's budget for
  // whole powers is left (Arithmetic.h). If this thread spent less than the
  // worker left, and never ran out itself, the budget never limited a power
  // of its part, and its points are the plain fill's. Otherwise Form
  // evaluates its part again, after the worker's, as the plain fill does.
  const int32_t Front = claims_.Front();
  const int64_t FrontSpent = Budgeted ? Budget - SecondForm.RenderingPowerStepsLeft() : 0;
  const int64_t BackSpent = Budgeted ? Budget - Form.RenderingPowerStepsLeft() : 0;
  spent_no_steps_ = FrontSpent == 0 && BackSpent == 0;
  if (!FrontEvaluated) return true;
  if (Budgeted) {
    if (BackSpent < Budget && BackSpent <= Budget - FrontSpent) {
      Form.StartRendering(Budget - FrontSpent - BackSpent);
    } else {
      Form.StartRendering(Budget - FrontSpent);
      back_messages_.Clear();
      evaluated_all_ = Evaluate(Form, Draw3D, Values, Corners, Front, Count, back_messages_);
      spent_no_steps_ = false;
      return true;
    }
  }
  evaluated_all_ = BackEvaluated;
  return true;
}

bool TWholeGridFill::EvaluateFront(TCalculForm& Form, const TDraw3D& Draw3D,
                                   const TRenderValues& Values, TCornerTable& Corners) {
  const int32_t Bound = static_cast<int32_t>(early_.size());
  for (;;) {
    const TEntryClaims::TChunk Chunk = claims_.TakeFront(kChunk, Bound);
    if (Chunk.First == Chunk.Last) return true;
    const bool Evaluated =
        Chunk.Open
            ? EvaluateEarly(Form, Draw3D, Values, Chunk.First, Chunk.Last, front_messages_)
            : Evaluate(Form, Draw3D, Values, Corners, Chunk.First, Chunk.Last, front_messages_);
    if (Chunk.Open) early_end_ = Chunk.Last;
    if (!Evaluated) {
      claims_.Abandon();
      return false;
    }
  }
}

bool TWholeGridFill::EvaluateBack(TCalculForm& Form, const TDraw3D& Draw3D,
                                  const TRenderValues& Values, TCornerTable& Corners) {
  for (;;) {
    const TEntryClaims::TChunk Chunk = claims_.TakeBack(kChunk);
    if (Chunk.First == Chunk.Last) return true;
    if (!Evaluate(Form, Draw3D, Values, Corners, Chunk.First, Chunk.Last, back_messages_)) {
      claims_.Abandon();
      return false;
    }
  }
}

void TWholeGridFill::SetEarly(TCornerTable& Corners) {
  for (int32_t Entry = 0; Entry < early_end_; ++Entry) {
    const TEarly& E = early_[Entry];
    if (E.State == 0) continue;
    Corners.SetPoint(Entry, E.Point);
    if (E.State == 2) Corners.SetPixel(Entry, E.Pixel);
    evaluated_[Entry] = 1;
  }
}

TWholeGridFill::TResult TWholeGridFill::Fill(TCalculForm& Form, const TDraw3D& Draw3D,
                                             TFacetStore& Facets, int32_t First,
                                             TCornerTable& Corners, TFacetOrder& Order,
                                             const std::function<void(int32_t)>& Filed) {
  reusable_ = false;
  if (!fits_ || First + static_cast<int64_t>(cells_.size()) > kFacetCapacity) return {};
  if (!evaluated_all_ || !File(Draw3D, Facets, First, Corners, Filed)) {
    reusable_ = !Form.InRendering() || spent_no_steps_;
    return {};
  }

  for (size_t Cell = 0; Cell < cells_.size(); ++Cell) {
    const int32_t Index = First + static_cast<int32_t>(Cell);
    Order.Append(Facets[Index].Depth, Index);
  }
  Form.VarR = end_r_;
  Form.VarS = end_s_;
  return {true, static_cast<int32_t>(cells_.size()), bands_};
}

// Neighbouring cells share corners: a cell's corners 0 and 3 are usually the
// previous cell's 1 and 2, and its corners 0 and 1 the previous band's 3 and
// 2 in the same column. Where the bits agree the entry is the same; where
// rounding made them differ, or nothing is known, the table decides.
bool TWholeGridFill::NameCorners(const TDraw3D& Draw3D, TCornerTable& Corners, int32_t Room) {
  keys_.clear();
  cells_.clear();
  bands_ = 0;
  const TGridLimits G = GridLimitsOf(Draw3D);
  double VarR = Draw3D.RMin;
  double VarS = G.SMin;
  // The current band's and the last band's cells, where they start in
  // cells_.
  size_t BandStart = 0, LastBandStart = 0;
  TCell Previous{};
  fits_ = WalkWholeGrid(
      VarR, VarS, G,
      [&] {
        if (static_cast<int64_t>(cells_.size()) >= Room) return false;
        const size_t Column = cells_.size() - BandStart;
        const bool LeftKnown = Column > 0;
        const bool BelowKnown = LastBandStart + Column < BandStart;
        const TCell Below = BelowKnown ? cells_[LastBandStart + Column] : TCell{};
        TCell Cell;
        WalkCell(VarR, VarS, G, [&](int Corner) {
          int32_t Known = TCornerTable::kNone;
          if (Corner == 0) {
            Known = LeftKnown ? Previous[1] : BelowKnown ? Below[3] : Known;
          } else if (Corner == 1) {
            Known = BelowKnown ? Below[2] : Known;
          } else if (Corner == 3) {
            Known = LeftKnown ? Previous[2] : Known;
          }
          Cell[Corner] = EntryOf(VarR, VarS, Known, Corners);
        });
        cells_.push_back(Cell);
        Previous = Cell;
        return true;
      },
      [&] {
        ++bands_;
        LastBandStart = BandStart;
        BandStart = cells_.size();
      });
  end_r_ = VarR;
  end_s_ = VarS;
  return fits_;
}

int32_t TWholeGridFill::LookUpEntry(double R, double S, TCornerTable& Corners) {
  bool Added;
  const int32_t Entry = Corners.FindOrAdd(R, S, Added);
  if (Added) {
    keys_.push_back({R, S});
    if (static_cast<size_t>(Entry) < early_keys_.size()) {
      early_keys_[Entry] = {R, S};
      claims_.Named(Entry + 1);
    }
  }
  return Entry;
}

// The surface's point at the key's parameters, as the plain fill evaluates
// it: x, y, z in turn; a fault is raised.
TPoint3D TWholeGridFill::PointAt(TCalculForm& Form, const TRenderValues& Values, TKey Key,
                                 int32_t Entry, std::string& Message, TEntryMessages& Messages) {
  Form.VarR = Key.R;
  Form.VarS = Key.S;
  TPoint3D Point;
  Form.EvaluateFormula(Values.FormulaX, Point.x, Message);
  if (!Message.empty()) Messages.Note(0, Entry, Message);
  Form.EvaluateFormula(Values.FormulaY, Point.y, Message);
  if (!Message.empty()) Messages.Note(1, Entry, Message);
  Form.EvaluateFormula(Values.FormulaZ, Point.z, Message);
  if (!Message.empty()) Messages.Note(2, Entry, Message);
  return Point;
}

bool TWholeGridFill::Evaluate(TCalculForm& Form, const TDraw3D& Draw3D, const TRenderValues& Values,
                              TCornerTable& Corners, int32_t First, int32_t Last,
                              TEntryMessages& Messages) {
  std::string Message;
  try {
    for (int32_t Entry = First; Entry < Last; ++Entry) {
      Corners.SetPoint(Entry, PointAt(Form, Values, keys_[Entry], Entry, Message, Messages));
      evaluated_[Entry] = 1;
    }
  } catch (const EFloatError&) {
    return false;
  }
  // Every pixel the drawing will ask for, projected now; one that faults is
  // projected again when the drawing reaches it, and faults then.
  for (int32_t Entry = First; Entry < Last; ++Entry) {
    try {
      Corners.Pixel(Entry, Draw3D);
    } catch (const EFloatError&) {
    }
  }
  return true;
}

// Evaluate's work for entries taken before the naming ended; every entry of
// the range is marked, so that the table takes nothing left from before.
bool TWholeGridFill::EvaluateEarly(TCalculForm& Form, const TDraw3D& Draw3D,
                                   const TRenderValues& Values, int32_t First, int32_t Last,
                                   TEntryMessages& Messages) {
  for (int32_t Entry = First; Entry < Last; ++Entry)
    early_[Entry].State = 0;
  std::string Message;
  try {
    for (int32_t Entry = First; Entry < Last; ++Entry) {
      early_[Entry].Point = PointAt(Form, Values, early_keys_[Entry], Entry, Message, Messages);
      early_[Entry].State = 1;
    }
  } catch (const EFloatError&) {
    return false;
  }
  for (int32_t Entry = First; Entry < Last; ++Entry) {
    TEarly& E = early_[Entry];
    try {
      E.Pixel = CornerPixel(Draw3D, E.Point);
      E.State = 2;
    } catch (const EFloatError&) {
    }
  }
  return true;
}

void TWholeGridFill::KeepEvaluatedCorners(TCornerTable& Corners) const {
  std::vector<std::pair<TKey, TPoint3D>> Evaluated;
  if (reusable_) {
    for (size_t Entry = 0; Entry < evaluated_.size(); ++Entry)
      if (evaluated_[Entry]) Evaluated.push_back({keys_[Entry], Corners.Point(Entry)});
  }
  Corners.Clear();
  for (const auto& [Key, Point] : Evaluated)
    Corners.Add(Key.R, Key.S, Point);
}

TFormulaFeedback TWholeGridFill::Feedback() const {
  return MergeEntryMessages(front_messages_, back_messages_,
                            [this](int32_t Entry, double& R, double& S) {
                              R = keys_[Entry].R;
                              S = keys_[Entry].S;
                            });
}

// The plain fill writes corner 0, then the depth, then the other corners;
// a depth that faults leaves the cell's other corners as they were.
bool TWholeGridFill::File(const TDraw3D& Draw3D, TFacetStore& Facets, int32_t First,
                          TCornerTable& Corners, const std::function<void(int32_t)>& Filed) const {
  constexpr size_t kFiledEvery = 32;
  const int32_t Count = static_cast<int32_t>(cells_.size());
  Corners.MakeRoomForFacets(First + Count);
  for (int32_t Cell = 0; Cell < Count; ++Cell) {
    const int32_t Index = First + Cell;
    TFacet& F = Facets[Index];
    const TCell& Entries = cells_[Cell];
    F.Corner[0] = Corners.Point(Entries[0]);
    try {
      F.Depth = FacetDepth(Draw3D.Eye, F.Corner[0]);
    } catch (const EFloatError&) {
      return false;
    }
    for (int Corner = 1; Corner < 4; ++Corner)
      F.Corner[Corner] = Corners.Point(Entries[Corner]);
    Corners.SetFacetCorners(Index, Entries);
    if (Filed && (Cell + 1) % kFiledEvery == 0) Filed(Index + 1);
  }
  return true;
}

}  // namespace veltrane
