// The fill of the whole-surface rendering with the distinct corners
// evaluated by two evaluators side by side.
//
// The walk of VarR and VarS decides every corner's parameters before any
// evaluation, and an evaluation is a pure function of the formula and of the
// variables, so the corners may be evaluated in any order and on any thread
// and still give the points that the plain fill gives. The grid is walked
// first with the very loop of the rendering, on copies of VarR and VarS,
// naming each cell's four corners; the worker evaluates (and projects) the
// distinct ones from the first as soon as they are named, this thread from
// the last once it has named them all (EntryClaims.h); then the cells are
// filed in their order.
//
// Faults decide what a fill that stops halfway leaves behind, and the plain
// fill defines that. So this fill writes nothing that the plain one would
// not write the same way, and when anything faults it gives up, and the
// plain fill runs from the start and stops where it stops.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calcul/CalculForm.h"
#include "engine/CornerTable.h"
#include "engine/FacetOrder.h"
#include "engine/Facets.h"
#include "engine/FormulaFeedback.h"
#include "engine/ReadPanel.h"
#include "engine/fast/EntryClaims.h"
#include "engine/fast/Worker.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Points.h"

namespace veltrane {

class TWholeGridFill {
 public:
  struct TResult {
    bool Done = false;   // false: nothing was filed, the plain fill must run
    int32_t Facets = 0;  // facets filed after the first index
    int32_t Bands = 0;
  };

  // Walks the whole-surface rendering's grid from VarR = RMin, naming each
  // cell's corners as entries of Corners (which must be empty), as long as
  // the cells fit the Room left in the store; returns false when they do
  // not. It walks exactly the loop that the plan of the grid walks
  // (GridPlan.h), so it fits exactly when the plan would not refuse it.
  // When they fit, every entry is evaluated and projected by the time it
  // returns: by SecondForm on Worker and by Form, as above. SecondForm's
  // variables other than VarR and VarS are set to Form's.
  bool NameAndEvaluate(TCalculForm& Form, TCalculForm& SecondForm, const TDraw3D& Draw3D,
                       const TRenderValues& Values, TCornerTable& Corners, int32_t Room,
                       TWorker& Worker);

  // The cells named.
  int32_t Cells() const { return static_cast<int32_t>(cells_.size()); }

  // Fills the store from index First on with the cells named, as the walk
  // fills it, files each facet in Order and its corners in Corners, and
  // leaves VarR and VarS of Form where the walk leaves them. Filed(N), when
  // given, is called now and then as the facets below N stand in the store
  // with their corners in the table.
  TResult Fill(TCalculForm& Form, const TDraw3D& Draw3D, TFacetStore& Facets, int32_t First,
               TCornerTable& Corners, TFacetOrder& Order,
               const std::function<void(int32_t)>& Filed = {});

  // After a Fill that gave up: empties Corners but for the corners that were
  // evaluated, with their points, so that the plain fill takes them from
  // there instead of evaluating them again. Only when the evaluations spent
  // no steps of whole powers: then they were the pure functions of the
  // variables that the plain fill would evaluate, whatever their order.
  void KeepEvaluatedCorners(TCornerTable& Corners) const;

  // After a Fill that was done: the messages of the evaluations, each entry
  // counted once, the first being the lowest entry (the first that the walk
  // reached), as the plain fill would note them.
  TFormulaFeedback Feedback() const;

 private:
  struct TKey {
    double R, S;
  };
  using TCell = std::array<int32_t, 4>;

  // How far an entry evaluated before the naming ended got: its point is
  // set only once evaluated, and its pixel only once projected too. One
  // byte, as there are thousands of them.
  enum class TEarlyState : uint8_t { NotEvaluated, Evaluated, Projected };

  // What an entry evaluated before the naming ended holds, until it can be
  // set in the table.
  struct TEarly {
    TPoint3D Point;
    TPixelPoint Pixel;
    TEarlyState State;
  };

  // The rendering's budget for whole powers as the evaluations found it;
  // each evaluator starts with all of it.
  struct TBudget {
    bool Budgeted = false;  // false: no rendering, no budget
    int64_t Steps = 0;
  };
  // The steps of the budget that the worker's evaluator (Front) and this
  // thread's (Back) spent.
  struct TSpent {
    int64_t Front = 0, Back = 0;
  };

  // NameAndEvaluate's steps, in their order.

  // Forgets the last rendering's evaluations and messages, and makes room
  // for the entries that the worker may take before the naming ends: none
  // when it runs on this thread, where it takes its part after the naming.
  void StartEvaluations(bool OneThread);
  // Gives SecondForm Form's variables other than VarR and VarS, and Form's
  // budget: the budget that both start with.
  static TBudget ShareWithSecondForm(const TCalculForm& Form, TCalculForm& SecondForm);
  // Names the corners (NameCorners) while the worker takes them from the
  // front; then opens the back to this thread, or, when they do not fit,
  // stops the taking at both ends and returns false.
  bool NameForBothEnds(const TDraw3D& Draw3D, TCornerTable& Corners, int32_t Room);
  static TSpent StepsSpent(const TCalculForm& Form, const TCalculForm& SecondForm, TBudget Budget);
  // Once both parts are evaluated, the worker's without a fault: whether
  // every entry's point is the plain fill's, Form evaluating its part again
  // where the budget may have limited it; leaves Form with the budget that
  // the plain fill leaves.
  bool SettleBack(TCalculForm& Form, TBudget Budget, TSpent Spent, bool BackEvaluated,
                  const TDraw3D& Draw3D, const TRenderValues& Values, TCornerTable& Corners);

  // The entry of the corner at (R, S): the same bits as Known's corner, or
  // from the table, or a new one.
  int32_t EntryOf(double R, double S, int32_t Known, TCornerTable& Corners) {
    if (Known != TCornerTable::kNone &&
        std::bit_cast<uint64_t>(keys_[Known].R) == std::bit_cast<uint64_t>(R) &&
        std::bit_cast<uint64_t>(keys_[Known].S) == std::bit_cast<uint64_t>(S)) {
      return Known;
    }
    return LookUpEntry(R, S, Corners);
  }
  // EntryOf's look-up in the table, which adds the corner if it is new.
  int32_t LookUpEntry(double R, double S, TCornerTable& Corners);
  // The walk; false when the cells do not fit.
  bool NameCorners(const TDraw3D& Draw3D, TCornerTable& Corners, int32_t Room);
  // The worker's part: chunks from the front, evaluated by Form; false at a
  // fault.
  bool EvaluateFront(TCalculForm& Form, const TDraw3D& Draw3D, const TRenderValues& Values,
                     TCornerTable& Corners);
  // This thread's part: chunks from the back.
  bool EvaluateBack(TCalculForm& Form, const TDraw3D& Draw3D, const TRenderValues& Values,
                    TCornerTable& Corners);
  // Sets the entries evaluated early in the table.
  void SetEarly(TCornerTable& Corners);
  // Notes each message of the entry's evaluations in Messages.
  static TPoint3D PointAt(TCalculForm& Form, const TRenderValues& Values, TKey Key, int32_t Entry,
                          std::string& Message, TEntryMessages& Messages);
  // Evaluates entries First..Last - 1 with Form and projects them; false
  // when an evaluation faults.
  bool Evaluate(TCalculForm& Form, const TDraw3D& Draw3D, const TRenderValues& Values,
                TCornerTable& Corners, int32_t First, int32_t Last, TEntryMessages& Messages);
  // The same for entries whose keys lie in early_keys_, into early_.
  bool EvaluateEarly(TCalculForm& Form, const TDraw3D& Draw3D, const TRenderValues& Values,
                     int32_t First, int32_t Last, TEntryMessages& Messages);
  // Writes the cells into the store from index First, and their corners
  // into the table; false at the first depth that faults, having written
  // what the plain fill writes up to it.
  bool File(const TDraw3D& Draw3D, TFacetStore& Facets, int32_t First, TCornerTable& Corners,
            const std::function<void(int32_t)>& Filed) const;

  std::vector<TKey> keys_;    // by entry
  std::vector<TCell> cells_;  // in the walk's order
  bool fits_ = false;
  bool evaluated_all_ = false;      // every entry's point is set
  bool spent_no_steps_ = false;     // the evaluations spent no steps of whole powers
  std::vector<uint8_t> evaluated_;  // by entry: its point is set
  bool reusable_ = false;           // the last Fill gave up having spent none
  int32_t bands_ = 0;
  double end_r_ = 0, end_s_ = 0;  // VarR and VarS where the walk ends

  TEntryClaims claims_;
  // The keys and the points of entries that the worker may take before the
  // naming ends: keys_ may move while it grows. As many as the last
  // rendering had, and a few thousand at the least.
  std::vector<TKey> early_keys_;
  std::vector<TEarly> early_;
  int32_t early_end_ = 0;  // the worker took the entries below it early
  // The messages of each thread's evaluations, each on cache lines of its
  // own, as each thread writes its own.
  alignas(64) TEntryMessages front_messages_;
  alignas(64) TEntryMessages back_messages_;
};

}  // namespace veltrane
