#include "engine/fast/WholeGridFill.h"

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
  StartEvaluations(Worker.OneThread());
  const TBudget budget = ShareWithSecondForm(Form, SecondForm);
  claims_.Start();
  bool frontEvaluated = false;
  TWorkerJob frontJob(Worker,
                      [&] { frontEvaluated = EvaluateFront(SecondForm, Draw3D, Values, Corners); });
  if (!NameForBothEnds(Draw3D, Corners, Room)) return false;
  const bool backEvaluated = EvaluateBack(Form, Draw3D, Values, Corners);
  frontJob.Wait();
  SetEarly(Corners);
  const TSpent spent = StepsSpent(Form, SecondForm, budget);
  spent_no_steps_ = spent.Front == 0 && spent.Back == 0;
  if (frontEvaluated)
    evaluated_all_ = SettleBack(Form, budget, spent, backEvaluated, Draw3D, Values, Corners);
  return true;
}

void TWholeGridFill::StartEvaluations(bool OneThread) {
  evaluated_all_ = false;
  spent_no_steps_ = false;
  const size_t early = OneThread ? 0 : std::max({kEarlyEntries, keys_.size(), early_keys_.size()});
  early_keys_.resize(early);
  early_.resize(early);
  early_end_ = 0;
  front_messages_.Clear();
  back_messages_.Clear();
}

TWholeGridFill::TBudget TWholeGridFill::ShareWithSecondForm(const TCalculForm& Form,
                                                            TCalculForm& SecondForm) {
  CopyOtherVariables(Form, SecondForm);
  const TBudget budget{Form.InRendering(), Form.RenderingPowerStepsLeft()};
  if (budget.Budgeted) {
    SecondForm.StartRendering(budget.Steps);
  } else {
    SecondForm.EndRendering();
  }
  return budget;
}

// However the naming ends, short or by an exception, the worker stops
// taking entries before its job is waited for.
bool TWholeGridFill::NameForBothEnds(const TDraw3D& Draw3D, TCornerTable& Corners, int32_t Room) {
  try {
    if (NameCorners(Draw3D, Corners, Room)) {
      const int32_t count = Corners.Entries();
      evaluated_.assign(static_cast<size_t>(count), 0);
      claims_.Close(count);
      return true;
    }
  } catch (...) {
    claims_.Abandon();
    throw;
  }
  claims_.Abandon();
  return false;
}

TWholeGridFill::TSpent TWholeGridFill::StepsSpent(const TCalculForm& Form,
                                                  const TCalculForm& SecondForm, TBudget Budget) {
  if (!Budget.Budgeted) return {};
  return {Budget.Steps - SecondForm.RenderingPowerStepsLeft(),
          Budget.Steps - Form.RenderingPowerStepsLeft()};
}

// The worker evaluated the entries below Front in the plain fill's order
// and with the whole budget, as the plain fill does; this thread the rest,
// with the whole budget too. An evaluation depends on one thing besides
// the formula and the variables: how much of the rendering's budget for
// whole powers is left (Arithmetic.h). If this thread spent less than the
// worker left, and never ran out itself, the budget never limited a power
// of its part, and its points are the plain fill's. Otherwise Form
// evaluates its part again, after the worker's, as the plain fill does.
bool TWholeGridFill::SettleBack(TCalculForm& Form, TBudget Budget, TSpent Spent, bool BackEvaluated,
                                const TDraw3D& Draw3D, const TRenderValues& Values,
                                TCornerTable& Corners) {
  if (!Budget.Budgeted) return BackEvaluated;
  if (Spent.Back < Budget.Steps && Spent.Back <= Budget.Steps - Spent.Front) {
    Form.StartRendering(Budget.Steps - Spent.Front - Spent.Back);
    return BackEvaluated;
  }
  Form.StartRendering(Budget.Steps - Spent.Front);
  back_messages_.Clear();
  const bool evaluated =
      Evaluate(Form, Draw3D, Values, Corners, claims_.Front(), Corners.Entries(), back_messages_);
  spent_no_steps_ = false;
  return evaluated;
}

bool TWholeGridFill::EvaluateFront(TCalculForm& Form, const TDraw3D& Draw3D,
                                   const TRenderValues& Values, TCornerTable& Corners) {
  const int32_t bound = static_cast<int32_t>(early_.size());
  for (;;) {
    const TEntryClaims::TChunk chunk = claims_.TakeFront(kChunk, bound);
    if (chunk.First == chunk.Last) return true;
    const bool evaluated =
        chunk.Open
            ? EvaluateEarly(Form, Draw3D, Values, chunk.First, chunk.Last, front_messages_)
            : Evaluate(Form, Draw3D, Values, Corners, chunk.First, chunk.Last, front_messages_);
    if (chunk.Open) early_end_ = chunk.Last;
    if (!evaluated) {
      claims_.Abandon();
      return false;
    }
  }
}

bool TWholeGridFill::EvaluateBack(TCalculForm& Form, const TDraw3D& Draw3D,
                                  const TRenderValues& Values, TCornerTable& Corners) {
  for (;;) {
    const TEntryClaims::TChunk chunk = claims_.TakeBack(kChunk);
    if (chunk.First == chunk.Last) return true;
    if (!Evaluate(Form, Draw3D, Values, Corners, chunk.First, chunk.Last, back_messages_)) {
      claims_.Abandon();
      return false;
    }
  }
}

void TWholeGridFill::SetEarly(TCornerTable& Corners) {
  for (int32_t entry = 0; entry < early_end_; ++entry) {
    const TEarly& e = early_[entry];
    if (e.State == TEarlyState::NotEvaluated) continue;
    Corners.SetPoint(entry, e.Point);
    if (e.State == TEarlyState::Projected) Corners.SetPixel(entry, e.Pixel);
    evaluated_[entry] = 1;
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

  for (size_t cell = 0; cell < cells_.size(); ++cell) {
    const int32_t index = First + static_cast<int32_t>(cell);
    Order.Append(Facets[index].Depth, index);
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
  const TGridLimits limits = GridLimitsOf(Draw3D);
  double varR = Draw3D.RMin;
  double varS = limits.SMin;
  // The current band's and the last band's cells, where they start in
  // cells_.
  size_t bandStart = 0, lastBandStart = 0;
  TCell previous{};
  fits_ = WalkWholeGrid(
      varR, varS, limits,
      [&] {
        if (static_cast<int64_t>(cells_.size()) >= Room) return false;
        const size_t column = cells_.size() - bandStart;
        const bool leftKnown = column > 0;
        const bool belowKnown = lastBandStart + column < bandStart;
        const TCell below = belowKnown ? cells_[lastBandStart + column] : TCell{};
        TCell cell;
        WalkCell(varR, varS, limits, [&](int Corner) {
          int32_t known = TCornerTable::kNone;
          if (Corner == 0) {
            known = leftKnown ? previous[1] : belowKnown ? below[3] : known;
          } else if (Corner == 1) {
            known = belowKnown ? below[2] : known;
          } else if (Corner == 3) {
            known = leftKnown ? previous[2] : known;
          }
          cell[Corner] = EntryOf(varR, varS, known, Corners);
        });
        cells_.push_back(cell);
        previous = cell;
        return true;
      },
      [&] {
        ++bands_;
        lastBandStart = bandStart;
        bandStart = cells_.size();
      });
  end_r_ = varR;
  end_s_ = varS;
  return fits_;
}

int32_t TWholeGridFill::LookUpEntry(double R, double S, TCornerTable& Corners) {
  bool added;
  const int32_t entry = Corners.FindOrAdd(R, S, added);
  if (added) {
    keys_.push_back({R, S});
    if (static_cast<size_t>(entry) < early_keys_.size()) {
      early_keys_[entry] = {R, S};
      claims_.Named(entry + 1);
    }
  }
  return entry;
}

// The surface's point at the key's parameters, as the plain fill evaluates
// it: x, y, z in turn; a fault is raised.
TPoint3D TWholeGridFill::PointAt(TCalculForm& Form, const TRenderValues& Values, TKey Key,
                                 int32_t Entry, std::string& Message, TEntryMessages& Messages) {
  Form.VarR = Key.R;
  Form.VarS = Key.S;
  TPoint3D point;
  Form.EvaluateFormula(Values.FormulaX, point.x, Message);
  if (!Message.empty()) Messages.Note(0, Entry, Message);
  Form.EvaluateFormula(Values.FormulaY, point.y, Message);
  if (!Message.empty()) Messages.Note(1, Entry, Message);
  Form.EvaluateFormula(Values.FormulaZ, point.z, Message);
  if (!Message.empty()) Messages.Note(2, Entry, Message);
  return point;
}

bool TWholeGridFill::Evaluate(TCalculForm& Form, const TDraw3D& Draw3D, const TRenderValues& Values,
                              TCornerTable& Corners, int32_t First, int32_t Last,
                              TEntryMessages& Messages) {
  std::string message;
  try {
    for (int32_t entry = First; entry < Last; ++entry) {
      Corners.SetPoint(entry, PointAt(Form, Values, keys_[entry], entry, message, Messages));
      evaluated_[entry] = 1;
    }
  } catch (const EFloatError&) {
    return false;
  }
  // Every pixel the drawing will ask for, projected now; one that faults is
  // projected again when the drawing reaches it, and faults then.
  for (int32_t entry = First; entry < Last; ++entry) {
    try {
      Corners.Pixel(entry, Draw3D);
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
  for (int32_t entry = First; entry < Last; ++entry)
    early_[entry].State = TEarlyState::NotEvaluated;
  std::string message;
  try {
    for (int32_t entry = First; entry < Last; ++entry) {
      early_[entry].Point = PointAt(Form, Values, early_keys_[entry], entry, message, Messages);
      early_[entry].State = TEarlyState::Evaluated;
    }
  } catch (const EFloatError&) {
    return false;
  }
  for (int32_t entry = First; entry < Last; ++entry) {
    TEarly& e = early_[entry];
    try {
      e.Pixel = CornerPixel(Draw3D, e.Point);
      e.State = TEarlyState::Projected;
    } catch (const EFloatError&) {
    }
  }
  return true;
}

void TWholeGridFill::KeepEvaluatedCorners(TCornerTable& Corners) const {
  std::vector<std::pair<TKey, TPoint3D>> evaluated;
  if (reusable_) {
    for (size_t entry = 0; entry < evaluated_.size(); ++entry)
      if (evaluated_[entry])
        evaluated.push_back({keys_[entry], Corners.Point(static_cast<int32_t>(entry))});
  }
  Corners.Clear();
  for (const auto& [Key, Point] : evaluated)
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
  const int32_t count = static_cast<int32_t>(cells_.size());
  Corners.MakeRoomForFacets(First + count);
  for (int32_t cell = 0; cell < count; ++cell) {
    const int32_t index = First + cell;
    TFacet& f = Facets[index];
    const TCell& entries = cells_[cell];
    f.Corner[0] = Corners.Point(entries[0]);
    try {
      f.Depth = FacetDepth(Draw3D.Eye, f.Corner[0]);
    } catch (const EFloatError&) {
      return false;
    }
    for (int corner = 1; corner < 4; ++corner)
      f.Corner[corner] = Corners.Point(entries[corner]);
    Corners.SetFacetCorners(index, entries);
    if (Filed && (cell + 1) % kFiledEvery == 0) Filed(index + 1);
  }
  return true;
}

}  // namespace veltrane
