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
  TOutcome o;
  try {
    o.Colour = Shade();
  } catch (const EFloatError& e) {
    o.Faulted = true;
    o.Fault = e.Fault();
  }
  return o;
}

class TRandomScene {
 public:
  explicit TRandomScene(uint32_t Seed) : random_(Seed) {}

  // A coordinate of one of many scales, sometimes 0, a subnormal, or near
  // the largest double.
  double Coordinate(int Scale) {
    std::uniform_real_distribution<double> unit(-1, 1);
    switch (Pick(12)) {
      case 0:
        return 0;
      case 1:
        return unit(random_) * 4.9e-324 * static_cast<double>(Pick(8));
      case 2:
        return unit(random_) * 1.7e308;
      default:
        return std::ldexp(unit(random_), Scale);
    }
  }
  TPoint3D Point(int Scale) { return {Coordinate(Scale), Coordinate(Scale), Coordinate(Scale)}; }
  TPoint3D Near(const TPoint3D& P, int Scale) {
    return {P.x + Coordinate(Scale), P.y + Coordinate(Scale), P.z + Coordinate(Scale)};
  }
  int Scale() {
    const int scales[] = {-1074, -1040, -600, -520, -80, -40, 0, 5, 40, 500, 510, 1000, 1023};
    return scales[Pick(sizeof scales / sizeof scales[0])];
  }
  uint32_t Pick(uint32_t Count) {
    return std::uniform_int_distribution<uint32_t>(0, Count - 1)(random_);
  }

 private:
  std::mt19937 random_;
};

TEST(FacetShader, GivesShadeFacetsColourOrFaultForRandomFacets) {
  TRandomScene scene(20261217);
  int faults = 0, lit = 0, compared = 0;
  for (int caseNumber = 0; caseNumber < 200000; ++caseNumber) {
    TDraw3D d;
    const int scale = scene.Scale();
    TFacet f;
    f.Corner[0] = scene.Point(scale);
    // Mostly small facets somewhere in space, as a grid gives them.
    const int size = scene.Pick(2) == 0 ? scale : scene.Scale();
    f.Corner[1] = scene.Near(f.Corner[0], size);
    f.Corner[2] = scene.Pick(10) == 0 ? f.Corner[1] : scene.Near(f.Corner[1], size);
    d.Eye = scene.Pick(10) == 0 ? f.Corner[1] : scene.Near(f.Corner[1], scene.Scale());
    d.LightDir = scene.Pick(10) == 0 ? scene.Point(scene.Scale()) : scene.Point(0);

    const TOutcome expected = OutcomeOf([&] { return ShadeFacet(d, f); });
    const TFacetShader shader(d);
    const TOutcome got = OutcomeOf([&] { return shader.Shade(f); });
    ASSERT_EQ(got.Faulted, expected.Faulted) << "case " << caseNumber;
    ++compared;
    if (expected.Faulted) {
      ++faults;
      ASSERT_EQ(got.Fault, expected.Fault) << "case " << caseNumber;
      continue;
    }
    ASSERT_EQ(got.Colour.R, expected.Colour.R) << "case " << caseNumber;
    ASSERT_EQ(got.Colour.G, expected.Colour.G) << "case " << caseNumber;
    ASSERT_EQ(got.Colour.B, expected.Colour.B) << "case " << caseNumber;
    lit += expected.Colour.R + expected.Colour.G + expected.Colour.B > 0;
  }
  // The mix reaches every branch: faults, lit and unlit facets.
  EXPECT_GT(faults, 1000);
  EXPECT_GT(lit, 10000);
  EXPECT_LT(lit + faults, compared - 20000);
}

}  // namespace
}  // namespace veltrane
