// The shader of the renderings against ShadeFacet, the definition: the same
// colour, or the same fault, for facets of every size from the subnormals to
// the edge of overflow, degenerate ones, eyes on and near the facet, and
// lights of every length including none.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/FloatError.h"
#include "engine/FacetShader.h"
#include "reference/DrawFacet.h"

namespace veltrane {
namespace {

struct TOutcome {
  bool Faulted = false;
  TFault Fault{};
  TFacetColour Colour{};
};

template <class TShade>
TOutcome OutcomeOf(TShade&& Shade) {
  TOutcome O;
  try {
    O.Colour = Shade();
  } catch (const EFloatError& E) {
    O.Faulted = true;
    O.Fault = E.Fault();
  }
  return O;
}

class TRandomScene {
 public:
  explicit TRandomScene(uint32_t Seed) : random_(Seed) {}

  // A coordinate of one of many scales, sometimes 0, a subnormal, or near
  // the largest double.
  double Coordinate(int Scale) {
    std::uniform_real_distribution<double> Unit(-1, 1);
    switch (Pick(12)) {
      case 0:
        return 0;
      case 1:
        return Unit(random_) * 4.9e-324 * static_cast<double>(Pick(8));
      case 2:
        return Unit(random_) * 1.7e308;
      default:
        return std::ldexp(Unit(random_), Scale);
    }
  }
  TPoint3D Point(int Scale) { return {Coordinate(Scale), Coordinate(Scale), Coordinate(Scale)}; }
  TPoint3D Near(const TPoint3D& P, int Scale) {
    return {P.x + Coordinate(Scale), P.y + Coordinate(Scale), P.z + Coordinate(Scale)};
  }
  int Scale() {
    const int Scales[] = {-1074, -1040, -600, -520, -80, -40, 0, 5, 40, 500, 510, 1000, 1023};
    return Scales[Pick(sizeof Scales / sizeof Scales[0])];
  }
  uint32_t Pick(uint32_t Count) {
    return std::uniform_int_distribution<uint32_t>(0, Count - 1)(random_);
  }

 private:
  std::mt19937 random_;
};

TEST(FacetShader, GivesShadeFacetsColourOrFaultForRandomFacets) {
  TRandomScene Scene(20261217);
  int Faults = 0, Lit = 0, Compared = 0;
  for (int Case = 0; Case < 200000; ++Case) {
    TDraw3D D;
    const int Scale = Scene.Scale();
    TFacet F;
    F.Corner[0] = Scene.Point(Scale);
    // Mostly small facets somewhere in space, as a grid gives them.
    const int Size = Scene.Pick(2) == 0 ? Scale : Scene.Scale();
    F.Corner[1] = Scene.Near(F.Corner[0], Size);
    F.Corner[2] = Scene.Pick(10) == 0 ? F.Corner[1] : Scene.Near(F.Corner[1], Size);
    D.Eye = Scene.Pick(10) == 0 ? F.Corner[1] : Scene.Near(F.Corner[1], Scene.Scale());
    D.LightDir = Scene.Pick(10) == 0 ? Scene.Point(Scene.Scale()) : Scene.Point(0);

    const TOutcome Expected = OutcomeOf([&] { return ShadeFacet(D, F); });
    const TFacetShader Shader(D);
    const TOutcome Got = OutcomeOf([&] { return Shader.Shade(F); });
    ASSERT_EQ(Got.Faulted, Expected.Faulted) << "case " << Case;
    ++Compared;
    if (Expected.Faulted) {
      ++Faults;
      ASSERT_EQ(Got.Fault, Expected.Fault) << "case " << Case;
      continue;
    }
    ASSERT_EQ(Got.Colour.R, Expected.Colour.R) << "case " << Case;
    ASSERT_EQ(Got.Colour.G, Expected.Colour.G) << "case " << Case;
    ASSERT_EQ(Got.Colour.B, Expected.Colour.B) << "case " << Case;
    Lit += Expected.Colour.R + Expected.Colour.G + Expected.Colour.B > 0;
  }
  // The mix reaches every branch: faults, lit and unlit facets.
  EXPECT_GT(Faults, 1000);
  EXPECT_GT(Lit, 10000);
  EXPECT_LT(Lit + Faults, Compared - 20000);
}

}  // namespace
}  // namespace veltrane
