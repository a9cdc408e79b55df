#include "controlpanel/WholeGridFill.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "common/FloatError.h"
#include "controlpanel/FillFacet.h"
#include "controlpanel/GridWalk.h"

namespace veltrane {

namespace {

// Below this many corners a second thread costs more than it saves.
constexpr int32_t kCornersWorthSplitting = 256;

void CopyOtherVariables(const TCalculForm& From, TCalculForm& To) {
  To.VarX = From.VarX;
  To.VarY = From.VarY;
  To.VarZ = From.VarZ;
  To.VarT = From.VarT;
  To.VarJ = From.VarJ;
  To.VarC = From.VarC;
  To.VarN = From.VarN;
}

}  // namespace

TWholeGridFill::TResult TWholeGridFill::Fill(TCalculForm& Form, TCalculForm& SecondForm,
                                             const TDraw3D& Draw3D, const TRenderValues& Values,
                                             TFacetStore& Facets, int32_t First,
                                             TCornerTable& Corners, TFacetOrder& Order,
                                             TWorker& Worker) {
  reusable_ = false;
  if (!fits_ || First + static_cast<int64_t>(cells_.size()) > kFacetCapacity) return {};
  const int32_t Count = Corners.Entries();
  evaluated_.assign(static_cast<size_t>(Count), 0);
  second_spent_ = 0;
  const int64_t Budget = Form.RenderingPowerStepsLeft();
  const bool Evaluated = Count < kCornersWorthSplitting
                             ? Evaluate(Form, Draw3D, Values, Corners, 0, Count)
                             : EvaluateInTwo(Form, SecondForm, Draw3D, Values, Corners, Worker);
  if (!Evaluated || !File(Draw3D, Facets, First, Corners)) {
    reusable_ =
        !Form.InRendering() || (Form.RenderingPowerStepsLeft() == Budget && second_spent_ == 0);
    return {};
  }

  for (size_t Cell = 0; Cell < cells_.size(); ++Cell) {
    const int32_t Index = First + static_cast<int32_t>(Cell);
    Corners.SetFacetCorners(Index, cells_[Cell]);
    Order.Append(Facets[Index].Depth, Index);
  }
  Form.VarR = end_r_;
  Form.VarS = end_s_;
  return {true, static_cast<int32_t>(cells_.size()), bands_};
}

// The first half of the corners is evaluated by Form as the plain fill
// evaluates it, the second half by SecondForm at the same time. An
// evaluation depends on one thing besides the formula and the variables: how
// much of the rendering's budget for whole powers is left (Arithmetic.h),
// which the first half spends before the second half starts. SecondForm
// starts with the whole budget; if it spent less than the first half left,
// and never ran out itself, the budget never limited a power of the second
// half, and its points are the plain fill's. Otherwise Form evaluates the
// second half again, after the first, as the plain fill does.
bool TWholeGridFill::EvaluateInTwo(TCalculForm& Form, TCalculForm& SecondForm,
                                   const TDraw3D& Draw3D, const TRenderValues& Values,
                                   TCornerTable& Corners, TWorker& Worker) {
  const int32_t Count = Corners.Entries();
  const int32_t Half = Count / 2;
  CopyOtherVariables(Form, SecondForm);
  const bool Budgeted = Form.InRendering();
  const int64_t Budget = Form.RenderingPowerStepsLeft();
  if (Budgeted) {
    SecondForm.StartRendering(Budget);
  } else {
    SecondForm.EndRendering();
  }
  bool SecondEvaluated = false;
  TWorkerJob Second(Worker, [&] {
    SecondEvaluated = Evaluate(SecondForm, Draw3D, Values, Corners, Half, Count);
  });
  const bool FirstEvaluated = Evaluate(Form, Draw3D, Values, Corners, 0, Half);
  Second.Wait();
  const int64_t SecondSpent = Budgeted ? Budget - SecondForm.RenderingPowerStepsLeft() : 0;
  second_spent_ = SecondSpent;
  if (!FirstEvaluated || !SecondEvaluated) return false;
  if (!Budgeted) return true;
  const int64_t FirstLeft = Form.RenderingPowerStepsLeft();
  if (SecondSpent < Budget && SecondSpent <= FirstLeft) {
    Form.StartRendering(FirstLeft - SecondSpent);
    return true;
  }
  return Evaluate(Form, Draw3D, Values, Corners, Half, Count);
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
  std::vector<TCell>& Band = band_;
  std::vector<TCell>& LastBand = last_band_;
  Band.clear();
  LastBand.clear();
  TCell Previous{};
  fits_ = WalkWholeGrid(
      VarR, VarS, G,
      [&] {
        if (static_cast<int64_t>(cells_.size()) >= Room) return false;
        const size_t Column = Band.size();
        const bool LeftKnown = Column > 0;
        const bool BelowKnown = Column < LastBand.size();
        TCell Cell;
        WalkCell(VarR, VarS, G, [&](int Corner) {
          int32_t Known = TCornerTable::kNone;
          if (Corner == 0) {
            Known = LeftKnown ? Previous[1] : BelowKnown ? LastBand[Column][3] : Known;
          } else if (Corner == 1) {
            Known = BelowKnown ? LastBand[Column][2] : Known;
          } else if (Corner == 3) {
            Known = LeftKnown ? Previous[2] : Known;
          }
          Cell[Corner] = EntryOf(VarR, VarS, Known, Corners);
        });
        Band.push_back(Cell);
        cells_.push_back(Cell);
        Previous = Cell;
        return true;
      },
      [&] {
        ++bands_;
        LastBand.swap(Band);
        Band.clear();
      });
  end_r_ = VarR;
  end_s_ = VarS;
  return fits_;
}

int32_t TWholeGridFill::EntryOf(double R, double S, int32_t Known, TCornerTable& Corners) {
  if (Known != TCornerTable::kNone &&
      std::bit_cast<uint64_t>(keys_[Known].R) == std::bit_cast<uint64_t>(R) &&
      std::bit_cast<uint64_t>(keys_[Known].S) == std::bit_cast<uint64_t>(S)) {
    return Known;
  }
  int32_t Entry = Corners.Find(R, S);
  if (Entry == TCornerTable::kNone) {
    Entry = Corners.Add(R, S, TPoint3D{});
    keys_.push_back({R, S});
  }
  return Entry;
}

bool TWholeGridFill::Evaluate(TCalculForm& Form, const TDraw3D& Draw3D, const TRenderValues& Values,
                              TCornerTable& Corners, int32_t First, int32_t Last) {
  std::string Message;  // never read, as in the plain fill
  try {
    for (int32_t Entry = First; Entry < Last; ++Entry) {
      Form.VarR = keys_[Entry].R;
      Form.VarS = keys_[Entry].S;
      TPoint3D Point;
      Form.EvaluateFormula(Values.FormulaX, Point.x, Message);
      Form.EvaluateFormula(Values.FormulaY, Point.y, Message);
      Form.EvaluateFormula(Values.FormulaZ, Point.z, Message);
      Corners.SetPoint(Entry, Point);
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

// The plain fill writes corner 0, then the depth, then the other corners;
// a depth that faults leaves the cell's other corners as they were.
bool TWholeGridFill::File(const TDraw3D& Draw3D, TFacetStore& Facets, int32_t First,
                          const TCornerTable& Corners) const {
  for (size_t Cell = 0; Cell < cells_.size(); ++Cell) {
    TFacet& F = Facets[First + static_cast<int32_t>(Cell)];
    const TCell& Entries = cells_[Cell];
    F.Corner[0] = Corners.Point(Entries[0]);
    try {
      F.Depth = FacetDepth(Draw3D.Eye, F.Corner[0]);
    } catch (const EFloatError&) {
      return false;
    }
    for (int Corner = 1; Corner < 4; ++Corner)
      F.Corner[Corner] = Corners.Point(Entries[Corner]);
  }
  return true;
}

}  // namespace veltrane
