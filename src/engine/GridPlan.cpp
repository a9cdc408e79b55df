#include "engine/GridPlan.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "common/FloatError.h"
#include "engine/AxisFacets.h"
#include "engine/Facets.h"
#include "engine/GridWalk.h"
#include "panel/Scene.h"

namespace veltrane {

namespace {

// A parameter in the user's words: its name and the keys of its two fields,
// which each edge names its own way (options, a file's keys, the panel).
struct TParameter {
  const char* Name;  // "r" or "s"
  const char* LowField;
  const char* HighField;
  const std::string& LowText;
  const std::string& HighText;
};

TParameter ParameterR(const TPanelState& Panel) {
  return {"r", "r1", "r2", Panel.EditR1, Panel.EditR2};
}
TParameter ParameterS(const TPanelState& Panel) {
  return {"s", "s1", "s2", Panel.EditS1, Panel.EditS2};
}

std::string Limits(const TParameter& P) {
  return "\"" + P.LowText + "\" and \"" + P.HighText + "\"";
}

[[noreturn]] void Refuse(const TParameter& P, const std::string& Message) {
  EFloatError refusal(TFault::Refused, Message);
  TFaultPlace place;
  place.Stage = "planning the grid";
  place.Fields = {P.LowField, P.HighField};
  refusal.SetPlace(std::move(place));
  throw refusal;
}

[[noreturn]] void RefuseEqual(const TParameter& P) {
  Refuse(P, std::string("The ") + P.Name + " limits " + Limits(P) + " read as the same value, so " +
                P.Name + " would never advance and the grid would never end: change the " + P.Name +
                " limits.");
}

constexpr const char* kStoreBound = "the 50,001 facets of the store";

[[noreturn]] void RefuseTooSmall(const TParameter& P, double Step, const std::string& Bound) {
  char stepText[32];
  std::snprintf(stepText, sizeof stepText, "%.6g", Step);
  Refuse(P, std::string("The ") + P.Name + " step (" + stepText + ") is too small against the " +
                P.Name + " limits " + Limits(P) + " to move " + P.Name +
                " reliably, so the grid would not end within " + Bound + ": widen the " + P.Name +
                " range or bring it nearer to 0.");
}

[[noreturn]] void RefuseReversed(const TParameter& P) {
  Refuse(P, std::string("The progressive rendering runs r upward, but the r limits ") + Limits(P) +
                " are reversed, so it would never end: make the first r limit less than the "
                "second.");
}

// A cell step of the plan: the parameters move as FillFacet moves them, and
// the walk stops once the cells would not fit the room left in the store.
class TCellCounter {
 public:
  TCellCounter(double& VarR, double& VarS, const TGridLimits& G, int64_t Room)
      : var_r_(VarR), var_s_(VarS), g_(G), room_(Room) {}
  bool operator()() {
    if (++cells_ > room_) return false;
    WalkCell(var_r_, var_s_, g_, [](int) {});
    return true;
  }
  int64_t Cells() const { return cells_; }

 private:
  double& var_r_;
  double& var_s_;
  const TGridLimits& g_;
  int64_t room_;
  int64_t cells_ = 0;
};

// The cells of one band; above Room when the band would not fit.
int64_t CellsPerBand(const TGridLimits& G, int64_t Room) {
  double varR = G.RMin;
  double varS = G.SMin;
  TCellCounter count(varR, varS, G, Room);
  WalkBand(varS, G, count);
  return count.Cells();
}

// An ordinary band has 20 or 21 cells; a grid that overflows with more per
// band is the s step's fault, otherwise the r step's.
constexpr int64_t kOrdinaryCellsPerBand = kGridSDivisions + 1;

void CheckSteps(const TGridLimits& G, const TPanelState& Panel) {
  if (G.RStep == 0) RefuseEqual(ParameterR(Panel));
  if (G.SStep == 0) RefuseEqual(ParameterS(Panel));
}

// The cells of the walk, when it ends within Room.
template <class TWalk>
int64_t CheckFits(const TGridLimits& G, const TPanelState& Panel, int64_t Room, TWalk&& Walk,
                  const std::string& Bound = kStoreBound,
                  int64_t OrdinaryCellsPerBand = kOrdinaryCellsPerBand) {
  const int64_t cellsInBand = CellsPerBand(G, Room);
  if (cellsInBand > Room) RefuseTooSmall(ParameterS(Panel), G.SStep, Bound);
  double varR = G.RMin;
  double varS = G.SMin;
  TCellCounter count(varR, varS, G, Room);
  if (!Walk(varR, varS, count)) {
    if (cellsInBand > OrdinaryCellsPerBand) RefuseTooSmall(ParameterS(Panel), G.SStep, Bound);
    RefuseTooSmall(ParameterR(Panel), G.RStep, Bound);
  }
  return count.Cells();
}

}  // namespace

void CheckWholeGrid(const TDraw3D& Draw3D, const TPanelState& Panel) {
  const TGridLimits g = GridLimitsOf(Draw3D);
  CheckSteps(g, Panel);
  CheckFits(g, Panel, kFacetCapacity - kAxisFacetCount,
            [&g](double& VarR, double& VarS, TCellCounter& Count) {
              return WalkWholeGrid(VarR, VarS, g, Count, [] {});
            });
}

int64_t CountGridCells(const TDraw3D& Draw3D, const TPanelState& Panel, bool Progressive,
                       int32_t Columns, int64_t Room) {
  const TGridLimits g = GridLimitsOf(Draw3D);
  CheckSteps(g, Panel);
  if (Progressive && g.RMax < g.RMin) RefuseReversed(ParameterR(Panel));
  const std::string bound = CountText(Room) + " facets";
  return CheckFits(
      g, Panel, Room,
      [&g, Progressive](double& VarR, double& VarS, TCellCounter& Count) {
        if (Progressive)
          return WalkProgressive(
              VarR, VarS, g, Count, [] {}, [](bool) {});
        return WalkWholeGrid(VarR, VarS, g, Count, [] {});
      },
      bound, int64_t{Columns} + 1);
}

void CheckProgressiveGrid(const TDraw3D& Draw3D, const TPanelState& Panel) {
  const TGridLimits g = GridLimitsOf(Draw3D);
  CheckSteps(g, Panel);
  if (g.RMax < g.RMin) RefuseReversed(ParameterR(Panel));
  CheckFits(g, Panel, kFacetCapacity, [&g](double& VarR, double& VarS, TCellCounter& Count) {
    return WalkProgressive(
        VarR, VarS, g, Count, [] {}, [](bool) {});
  });
}

}  // namespace veltrane
