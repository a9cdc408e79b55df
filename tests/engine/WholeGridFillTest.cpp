// The whole-surface fill with its corners evaluated on two threads, as they
// are named, against the fill cell by cell: the same facets, bit for bit,
// the same variables left behind and the same steps of whole powers left in
// the rendering's budget, also when that budget runs out early or late in
// the corners, in the worker's part or in the naming thread's. The same on
// one thread, where the naming thread evaluates every corner from the last.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
  TPanelState panel;
  panel.EditRovX = "(1+r/1e7)^1000";
  panel.EditRovY = "(1+s/1e7)^-700*r";
  return panel;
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
    TNullHost host;
    plotter_.Plocha(LongPowers(), host);  // the view of the panel
    ReadPanel(LongPowers(), plotter_.Draw3D, values_);
  }

  TFilled CellByCell(int64_t Budget) {
    TFilled out;
    TCalculForm form;
    form.StartRendering(Budget);
    TCornerTable corners;
    corners.Clear();
    const TDraw3D& d = plotter_.Draw3D;
    form.VarR = d.RMin;
    TFacetFiller filler(form, d, values_, *out.Facets, kAxisFacetCount, &corners);
    WalkWholeGrid(
        form.VarR, form.VarS, GridLimitsOf(d),
        [&] {
          filler.FillFacet();
          return true;
        },
        [] {});
    out.Count = filler.FacetCount() - kAxisFacetCount;
    out.VarR = form.VarR;
    out.VarS = form.VarS;
    out.StepsLeft = form.RenderingPowerStepsLeft();
    return out;
  }

  TFilled Shared(int64_t Budget, bool OneThread) {
    TFilled out;
    TCalculForm form, second;
    form.StartRendering(Budget);
    TCornerTable corners;
    corners.Clear();
    TFacetOrder order;
    TWorker worker;
    worker.UseOneThread(OneThread);
    TWholeGridFill fill;
    EXPECT_TRUE(fill.NameAndEvaluate(form, second, plotter_.Draw3D, values_, corners,
                                     kFacetCapacity - kAxisFacetCount, worker));
    const TWholeGridFill::TResult result =
        fill.Fill(form, plotter_.Draw3D, *out.Facets, kAxisFacetCount, corners, order);
    EXPECT_TRUE(result.Done);
    out.Count = result.Facets;
    out.VarR = form.VarR;
    out.VarS = form.VarS;
    out.StepsLeft = form.RenderingPowerStepsLeft();
    return out;
  }

  static bool SameFacets(const TFilled& A, const TFilled& B) {
    return A.Count == B.Count &&
           std::memcmp(A.Facets->data() + kAxisFacetCount, B.Facets->data() + kAxisFacetCount,
                       sizeof(TFacet) * A.Count) == 0;
  }

  TPlotter plotter_;
  TRenderValues values_;
};

TEST_F(WholeGridFill, GivesTheFacetsAndTheBudgetOfTheFillCellByCell) {
  const TFilled unlimited = CellByCell(kRenderingPowerSteps);
  ASSERT_EQ(unlimited.Count, 1701);
  const int64_t spent = kRenderingPowerSteps - unlimited.StepsLeft;
  ASSERT_GT(spent, 1000000);  // some 1,800 corners of 1,700 steps
  struct TCase {
    const char* Name;
    int64_t Budget;
  } const cases[] = {
      {"budget to spare", kRenderingPowerSteps},
      {"budget spent early", spent / 4},
      {"budget spent late", spent * 3 / 4},
      {"budget spent at the last corner", spent - 100},
  };
  for (const TCase& c : cases) {
    const TFilled expected = CellByCell(c.Budget);
    // A budget that runs out changes some corners: the case tests something.
    EXPECT_EQ(SameFacets(expected, unlimited), c.Budget >= spent) << c.Name;
    for (const bool oneThread : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (oneThread ? ", one thread" : ", two threads"));
      const TFilled got = Shared(c.Budget, oneThread);
      EXPECT_TRUE(SameFacets(got, expected));
      EXPECT_EQ(std::memcmp(&got.VarR, &expected.VarR, sizeof(double)), 0);
      EXPECT_EQ(std::memcmp(&got.VarS, &expected.VarS, sizeof(double)), 0);
      EXPECT_EQ(got.StepsLeft, expected.StepsLeft);
    }
  }
}

}  // namespace
}  // namespace veltrane
