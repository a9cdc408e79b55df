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
    draw3_d_.Eye = {31.5, 18.25, 16.75};
    draw3_d_.RStep = 0.07849999999998544;
    draw3_d_.SStep = 0.15699999999997089;
    // The formulas report the parameters at which each corner is evaluated.
    values_.FormulaX = std::string("r");
    values_.FormulaY = std::string("s");
    values_.FormulaZ = std::string("0");
  }
  TDraw3D draw3_d_;
  TCalculForm calcul_form_;
  TRenderValues values_;
  std::unique_ptr<TFacetStore> store_ = std::make_unique<TFacetStore>();
};

TEST_F(FillFacetTest, EvaluatesTheCornersAroundTheCellByRepeatedAddition) {
  const double r = -3.139999999999418, s = 3.139999999999418;
  const double dr = draw3_d_.RStep, ds = draw3_d_.SStep;
  calcul_form_.VarR = r;
  calcul_form_.VarS = s;
  TFacetFiller filler(calcul_form_, draw3_d_, values_, *store_, 21);
  filler.FillFacet();

  const TFacet& f = (*store_)[21];
  EXPECT_EQ(f.Corner[0], (TPoint3D{r, s, 0}));
  EXPECT_EQ(f.Corner[1], (TPoint3D{r, Add(s, ds), 0}));
  EXPECT_EQ(f.Corner[2], (TPoint3D{Add(r, dr), Add(s, ds), 0}));
  EXPECT_EQ(f.Corner[3], (TPoint3D{Add(r, dr), Sub(Add(s, ds), ds), 0}));
  EXPECT_EQ(f.Depth, FacetDepth(draw3_d_.Eye, f.Corner[0]));
  EXPECT_EQ(filler.FacetCount(), 22);
  // The parameters come back where they were, up to rounding.
  EXPECT_EQ(calcul_form_.VarR, Sub(Add(r, dr), dr));
  EXPECT_EQ(calcul_form_.VarS, Sub(Add(s, ds), ds));
}

TEST_F(FillFacetTest, DepthIsTheSquaredDistanceOfCornerZeroOnly) {
  EXPECT_EQ(FacetDepth({0, 0, 40}, {3, 4, 40}), 25);
  EXPECT_EQ(FacetDepth({1, 2, 3}, {1, 2, 3}), 0);
  // A corner near the eye makes the facet near, whatever its other corners.
  calcul_form_.VarR = 31.5;
  calcul_form_.VarS = 18.25;
  values_.FormulaZ = std::string("16.75");
  TFacetFiller filler(calcul_form_, draw3_d_, values_, *store_, 0);
  filler.FillFacet();
  EXPECT_EQ((*store_)[0].Depth, 0);
}

TEST_F(FillFacetTest, NeverWritesPastTheStore) {
  calcul_form_.VarR = 1;
  calcul_form_.VarS = 2;
  TFacetFiller filler(calcul_form_, draw3_d_, values_, *store_, kFacetCapacity);
  try {
    filler.FillFacet();
    FAIL() << "no refusal";
  } catch (const EFloatError& e) {
    EXPECT_EQ(e.Fault(), TFault::Refused);
    EXPECT_NE(std::string(e.what()).find("50,001"), std::string::npos);
  }
  EXPECT_EQ(filler.FacetCount(), kFacetCapacity);
  EXPECT_EQ(calcul_form_.VarR, 1);
  EXPECT_EQ(calcul_form_.VarS, 2);
}

// Limits that ParseLimit could not produce (it keeps 40 bits), so that a step
// may fail to move its parameter: the plan must refuse them all the same.
TDraw3D Grid(double RMin, double RMax, double SMin, double SMax) {
  TDraw3D d;
  d.RMin = RMin;
  d.RMax = RMax;
  d.SMin = SMin;
  d.SMax = SMax;
  SetGridSteps(d);
  return d;
}

void ExpectRefusalNaming(const TDraw3D& D, bool Progressive, const std::string& Field) {
  try {
    if (Progressive) {
      CheckProgressiveGrid(D, TPanelState{});
    } else {
      CheckWholeGrid(D, TPanelState{});
    }
    ADD_FAILURE() << "not refused";
  } catch (const EFloatError& e) {
    EXPECT_EQ(e.Fault(), TFault::Refused);
    ASSERT_NE(e.Place(), nullptr);
    const std::vector<std::string>& fields = e.Place()->Fields;
    EXPECT_NE(std::find(fields.begin(), fields.end(), Field), fields.end()) << e.what();
    EXPECT_NE(std::string(e.what()).find(Field.substr(0, 1) + " limit"), std::string::npos)
        << e.what();
  }
}

TEST(GridPlan, RefusesAStepTooSmallToMoveItsParameter) {
  const double big = 1e10, near = 1e10 + 1e-5;  // five units apart in the last place
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "whole surface");
    ExpectRefusalNaming(Grid(big, near, 0, 1), progressive, "r1");
    ExpectRefusalNaming(Grid(0, 1, big, near), progressive, "s1");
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
