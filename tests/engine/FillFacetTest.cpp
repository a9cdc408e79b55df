// One grid cell: where its corners are evaluated, its depth, and the bound
// of the store; and the plan that refuses a grid before it is filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/FloatError.h"
#include "engine/FillFacet.h"
#include "engine/GridPlan.h"
#include "engine/GridWalk.h"

namespace veltrane {
namespace {

double Add(double A, double B) {
  return static_cast<double>(static_cast<long double>(A) + B);
}
double Sub(double A, double B) {
  return static_cast<double>(static_cast<long double>(A) - B);
}

class FillFacetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Draw3D.Eye = {31.5, 18.25, 16.75};
    Draw3D.RStep = 0.07849999999998544;
    Draw3D.SStep = 0.15699999999997089;
    // The formulas report the parameters at which each corner is evaluated.
    Values.FormulaX = std::string("r");
    Values.FormulaY = std::string("s");
    Values.FormulaZ = std::string("0");
  }
  TDraw3D Draw3D;
  TCalculForm CalculForm;
  TRenderValues Values;
  std::unique_ptr<TFacetStore> Store = std::make_unique<TFacetStore>();
};

TEST_F(FillFacetTest, EvaluatesTheCornersAroundTheCellByRepeatedAddition) {
  const double R = -3.139999999999418, S = 3.139999999999418;
  const double Dr = Draw3D.RStep, Ds = Draw3D.SStep;
  CalculForm.VarR = R;
  CalculForm.VarS = S;
  TFacetFiller Filler(CalculForm, Draw3D, Values, *Store, 21);
  Filler.FillFacet();

  const TFacet& F = (*Store)[21];
  EXPECT_EQ(F.Corner[0], (TPoint3D{R, S, 0}));
  EXPECT_EQ(F.Corner[1], (TPoint3D{R, Add(S, Ds), 0}));
  EXPECT_EQ(F.Corner[2], (TPoint3D{Add(R, Dr), Add(S, Ds), 0}));
  EXPECT_EQ(F.Corner[3], (TPoint3D{Add(R, Dr), Sub(Add(S, Ds), Ds), 0}));
  EXPECT_EQ(F.Depth, FacetDepth(Draw3D.Eye, F.Corner[0]));
  EXPECT_EQ(Filler.FacetCount(), 22);
  // The parameters come back where they were, up to rounding.
  EXPECT_EQ(CalculForm.VarR, Sub(Add(R, Dr), Dr));
  EXPECT_EQ(CalculForm.VarS, Sub(Add(S, Ds), Ds));
}

TEST_F(FillFacetTest, DepthIsTheSquaredDistanceOfCornerZeroOnly) {
  EXPECT_EQ(FacetDepth({0, 0, 40}, {3, 4, 40}), 25);
  EXPECT_EQ(FacetDepth({1, 2, 3}, {1, 2, 3}), 0);
  // A corner near the eye makes the facet near, whatever its other corners.
  CalculForm.VarR = 31.5;
  CalculForm.VarS = 18.25;
  Values.FormulaZ = std::string("16.75");
  TFacetFiller Filler(CalculForm, Draw3D, Values, *Store, 0);
  Filler.FillFacet();
  EXPECT_EQ((*Store)[0].Depth, 0);
}

TEST_F(FillFacetTest, NeverWritesPastTheStore) {
  CalculForm.VarR = 1;
  CalculForm.VarS = 2;
  TFacetFiller Filler(CalculForm, Draw3D, Values, *Store, kFacetCapacity);
  try {
    Filler.FillFacet();
    FAIL() << "no refusal";
  } catch (const EFloatError& E) {
    EXPECT_EQ(E.Fault(), TFault::Refused);
    EXPECT_NE(std::string(E.what()).find("50,001"), std::string::npos);
  }
  EXPECT_EQ(Filler.FacetCount(), kFacetCapacity);
  EXPECT_EQ(CalculForm.VarR, 1);
  EXPECT_EQ(CalculForm.VarS, 2);
}

// Limits that ParseLimit could not produce (it keeps 40 bits), so that a step
// may fail to move its parameter: the plan must refuse them all the same.
TDraw3D Grid(double RMin, double RMax, double SMin, double SMax) {
  TDraw3D D;
  D.RMin = RMin;
  D.RMax = RMax;
  D.SMin = SMin;
  D.SMax = SMax;
  SetGridSteps(D);
  return D;
}

void ExpectRefusalNaming(const TDraw3D& D, bool Progressive, const std::string& Field) {
  try {
    if (Progressive) {
      CheckProgressiveGrid(D, TPanelState{});
    } else {
      CheckWholeGrid(D, TPanelState{});
    }
    ADD_FAILURE() << "not refused";
  } catch (const EFloatError& E) {
    EXPECT_EQ(E.Fault(), TFault::Refused);
    ASSERT_NE(E.Place(), nullptr);
    const std::vector<std::string>& Fields = E.Place()->Fields;
    EXPECT_NE(std::find(Fields.begin(), Fields.end(), Field), Fields.end()) << E.what();
    EXPECT_NE(std::string(E.what()).find(Field.substr(0, 1) + " limit"), std::string::npos)
        << E.what();
  }
}

TEST(GridPlan, RefusesAStepTooSmallToMoveItsParameter) {
  const double Big = 1e10, Near = 1e10 + 1e-5;  // five units apart in the last place
  for (const bool Progressive : {false, true}) {
    SCOPED_TRACE(Progressive ? "progressive" : "whole surface");
    ExpectRefusalNaming(Grid(Big, Near, 0, 1), Progressive, "r1");
    ExpectRefusalNaming(Grid(0, 1, Big, Near), Progressive, "s1");
  }
}

TEST(GridPlan, AcceptsOrdinaryAndReversedWholeSurfaceGrids) {
  EXPECT_NO_THROW(CheckWholeGrid(Grid(-3.139999999999418, 3.139999999999418, 0, 1), TPanelState{}));
  EXPECT_NO_THROW(CheckWholeGrid(Grid(1, 0, 1, 0), TPanelState{}));
  EXPECT_NO_THROW(CheckProgressiveGrid(Grid(0, 1, 1, 0), TPanelState{}));
  ExpectRefusalNaming(Grid(1, 0, 0, 1), true, "r2");
}

}  // namespace
}  // namespace veltrane
