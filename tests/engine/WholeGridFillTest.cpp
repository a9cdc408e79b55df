// The whole-surface fill with its corners evaluated on two threads, as they
// are named, against the fill cell by cell: the same facets, bit for bit,
// the same variables left behind and the same steps of whole powers left in
// the rendering's budget, also when that budget runs out early or late in
// the corners, in the worker's part or in the naming thread's.
#include <gtest/gtest.h>

#include <cstring>

#include "calcul/Arithmetic.h"
#include "engine/AxisFacets.h"
#include "engine/FillFacet.h"
#include "engine/GridWalk.h"
#include "engine/Plotter.h"
#include "engine/fast/WholeGridFill.h"

namespace veltrane {
namespace {

// Every corner takes whole powers of 1,000 and 700 steps, which never settle.
TPanelState LongPowers() {
  TPanelState Panel;
  Panel.EditRovX = "(1+r/1e7)^1000";
  Panel.EditRovY = "(1+s/1e7)^-700*r";
  return Panel;
}

struct TFilled {
  TFacetStorePtr Facets = MakeFacetStore();
  int32_t Count = 0;
  double VarR = 0, VarS = 0;
  int64_t StepsLeft = 0;
};

class WholeGridFill : public ::testing::Test {
 protected:
  void SetUp() override {
    TNullHost Host;
    Plotter.Plocha(LongPowers(), Host);  // the view of the panel
    ReadPanel(LongPowers(), Plotter.Draw3D, Values);
  }

  TFilled CellByCell(int64_t Budget) {
    TFilled Out;
    TCalculForm Form;
    Form.StartRendering(Budget);
    TCornerTable Corners;
    Corners.Clear();
    const TDraw3D& D = Plotter.Draw3D;
    Form.VarR = D.RMin;
    TFacetFiller Filler(Form, D, Values, *Out.Facets, kAxisFacetCount, &Corners);
    WalkWholeGrid(
        Form.VarR, Form.VarS, GridLimitsOf(D),
        [&] {
          Filler.FillFacet();
          return true;
        },
        [] {});
    Out.Count = Filler.FacetCount() - kAxisFacetCount;
    Out.VarR = Form.VarR;
    Out.VarS = Form.VarS;
    Out.StepsLeft = Form.RenderingPowerStepsLeft();
    return Out;
  }

  TFilled InTwo(int64_t Budget) {
    TFilled Out;
    TCalculForm Form, Second;
    Form.StartRendering(Budget);
    TCornerTable Corners;
    Corners.Clear();
    TFacetOrder Order;
    TWorker Worker;
    TWholeGridFill Fill;
    EXPECT_TRUE(Fill.NameAndEvaluate(Form, Second, Plotter.Draw3D, Values, Corners,
                                     kFacetCapacity - kAxisFacetCount, Worker));
    const TWholeGridFill::TResult Result =
        Fill.Fill(Form, Plotter.Draw3D, *Out.Facets, kAxisFacetCount, Corners, Order);
    EXPECT_TRUE(Result.Done);
    Out.Count = Result.Facets;
    Out.VarR = Form.VarR;
    Out.VarS = Form.VarS;
    Out.StepsLeft = Form.RenderingPowerStepsLeft();
    return Out;
  }

  static bool SameFacets(const TFilled& A, const TFilled& B) {
    return A.Count == B.Count &&
           std::memcmp(A.Facets->data() + kAxisFacetCount, B.Facets->data() + kAxisFacetCount,
                       sizeof(TFacet) * A.Count) == 0;
  }

  TPlotter Plotter;
  TRenderValues Values;
};

TEST_F(WholeGridFill, GivesTheFacetsAndTheBudgetOfTheFillCellByCell) {
  const TFilled Unlimited = CellByCell(kRenderingPowerSteps);
  ASSERT_EQ(Unlimited.Count, 1701);
  const int64_t Spent = kRenderingPowerSteps - Unlimited.StepsLeft;
  ASSERT_GT(Spent, 1000000);  // some 1,800 corners of 1,700 steps
  struct TCase {
    const char* Name;
    int64_t Budget;
  } const Cases[] = {
      {"budget to spare", kRenderingPowerSteps},
      {"budget spent early", Spent / 4},
      {"budget spent late", Spent * 3 / 4},
      {"budget spent at the last corner", Spent - 100},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TFilled Expected = CellByCell(C.Budget);
    const TFilled Got = InTwo(C.Budget);
    EXPECT_TRUE(SameFacets(Got, Expected));
    EXPECT_EQ(std::memcmp(&Got.VarR, &Expected.VarR, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&Got.VarS, &Expected.VarS, sizeof(double)), 0);
    EXPECT_EQ(Got.StepsLeft, Expected.StepsLeft);
    // A budget that runs out changes some corners: the case tests something.
    EXPECT_EQ(SameFacets(Expected, Unlimited), C.Budget >= Spent);
  }
}

}  // namespace
}  // namespace veltrane
