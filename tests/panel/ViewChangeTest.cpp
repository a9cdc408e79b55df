// The arithmetic of turning and zooming from the picture where the desktop
// tests do not reach it: the short texts of extreme values, the angles tried
// past a refused one at the wrap and at the bound, and a zoom that would
// leave the doubles.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "panel/NumberFields.h"
#include "panel/ViewChange.h"

namespace veltrane {
namespace {

struct TTextCase {
  double Value;
  std::string Text;
};

TEST(ShortNumberText, SixSignificantDigitsThatReadBack) {
  const TTextCase cases[] = {
      {-10, "-10"},
      {0.0, "0"},
      {-0.0, "0"},
      {-1e-300 * 1e-300, "0"},  // an underflow to -0
      {2.097152, "2.09715"},
      {100000.09, "100000"},
      {999999.7, "1e+06"},
      {1234567, "1.23457e+06"},
      {0.0001234567, "0.000123457"},
      {0.00001234567, "1.23457e-05"},
      {-1.5e300, "-1.5e+300"},
      {std::numeric_limits<double>::max(), "1.79769e+308"},
  };
  for (const TTextCase& c : cases) {
    EXPECT_EQ(ShortNumberText(c.Value), c.Text) << c.Value;
    EXPECT_EQ(ShortValue(c.Value), ParseNumber(c.Text)) << c.Value;
  }
}

struct TCandidatesCase {
  TViewAngles Target;
  TTurnDirection Direction;
  std::vector<TViewAngles> Tried;
};

TEST(TurnCandidates, StepPastTheTargetAroundTheWrapAndUpToTheBound) {
  const TCandidatesCase cases[] = {
      {{180, 30}, {+1, 0}, {{180, 30}, {181, 30}, {182, 30}, {183, 30}, {184, 30}}},
      {{1, 30}, {-1, 0}, {{1, 30}, {0, 30}, {359, 30}, {358, 30}, {357, 30}}},
      {{30, 88}, {0, +1}, {{30, 88}, {30, 89}, {30, 90}}},
      {{30, 90}, {0, +1}, {{30, 90}}},
      {{270, 2}, {-1, -1}, {{270, 2}, {269, 1}, {268, 0}, {267, 0}, {266, 0}}},
      {{180, 30}, {0, 0}, {{180, 30}}},
  };
  for (const TCandidatesCase& c : cases) {
    EXPECT_EQ(TurnCandidates(c.Target, c.Direction), c.Tried)
        << c.Target.Alfa << ", " << c.Target.Beta;
  }
}

TEST(ZoomWindow, NoWindowBeyondTheDoubles) {
  const double most = std::numeric_limits<double>::max();
  EXPECT_FALSE(ZoomWindow({-most, most, 0}, 1, ZoomFactor(1)));  // its height overflows
  EXPECT_FALSE(ZoomWindow({-most / 4, most / 4, 0}, 1, ZoomFactor(-10)));
  EXPECT_TRUE(ZoomWindow({-most / 4, most / 4, -most / 4}, 1, ZoomFactor(1)));
  EXPECT_FALSE(ZoomDistance(most / 2, ZoomFactor(-4)));
  EXPECT_EQ(ZoomDistance(40, ZoomFactor(1)), 32);
}

}  // namespace
}  // namespace veltrane
