// Scenes of several surfaces: the plotter's renderings against the plain
// ones (picture, store with its surfaces, counts, colour fields and fault),
// a scene of the panel's one surface against today's rendering, the facet
// limit, and exact occlusion where two planes cross.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CountingHost.h"
#include "common/FloatError.h"
#include "engine/Plotter.h"
#include "engine/SceneStore.h"
#include "graph3d/DepthPlane.h"
#include "reference/PlainRenderings.h"
#include "reference/SceneRenderings.h"

namespace veltrane {
namespace {

using testing::TCountingHost;

TSurface SceneSurface(const char* X, const char* Y, const char* Z, const char* R1, const char* R2,
                      const char* S1, const char* S2, TSurfaceGrid Grid) {
  TSurface surface;
  surface.Texts = {X, Y, Z, R1, R2, S1, S2};
  surface.Look.Grid = Grid;
  return surface;
}

// The default surface and a plane through it, coarser where the progressive
// rendering, which draws the whole store after every band, would be slow.
TSceneState TorusAndPlane(TSurfaceGrid Grid) {
  TSceneState scene;
  scene.FirstLook.Grid = Grid;
  TSurface plane = SceneSurface("r", "s", "0.3*r+0.2*s", "-8", "8", "-8", "8", Grid);
  plane.Look.Front = {200, 30, 30};
  plane.Look.Back = {20, 220, 40};
  scene.More.push_back(plane);
  return scene;
}

struct TSceneCase {
  const char* Name;
  TSceneState Scene;
};

std::vector<TSceneCase> SceneCases(bool Progressive) {
  const TSurfaceGrid grid = Progressive ? TSurfaceGrid{12, 6} : TSurfaceGrid{80, 20};
  std::vector<TSceneCase> cases;
  cases.push_back({"torus and plane", TorusAndPlane(grid)});
  TSceneState three = TorusAndPlane(grid);
  three.More.push_back(SceneSurface("3*cos(r)*cos(s)", "3*sin(r)*cos(s)", "3*sin(s)", "0", "6.3",
                                    "-1.6", "1.6",
                                    Progressive ? TSurfaceGrid{7, 9} : TSurfaceGrid{37, 53}));
  three.More.back().Look.Front = {254, 254, 254};  // the fill's marker, scaled
  three.FirstLook.Shown = false;
  cases.push_back({"a hidden surface and a white sphere", three});
  TSceneState messages = TorusAndPlane(grid);
  messages.More[0].Texts.EditRovZ = "ln(r)";  // 1e20 and a message where r <= 0
  cases.push_back({"messages in the second surface", messages});
  TSceneState faultFirst = TorusAndPlane(grid);
  faultFirst.Panel.EditRovZ = "exp(100*r)";  // overflows within the first surface
  cases.push_back({"a fault in the first surface", faultFirst});
  TSceneState faultSecond = TorusAndPlane(grid);
  faultSecond.More[0].Texts.EditRovX = "exp(100*r)";
  cases.push_back({"a fault in the second surface", faultSecond});
  TSceneState drawingFault = TorusAndPlane(grid);
  drawingFault.More[0].Texts.EditRovX = "r*1e150";  // a pixel beyond 32 bits
  cases.push_back({"a fault in the drawing", drawingFault});
  return cases;
}

std::string RunScene(bool Plain, bool Progressive, TPlotter& Plotter, const TSceneState& Scene,
                     TSceneStore& PlainStore) {
  TCountingHost host;
  TRenderStats stats;
  try {
    if (Plain && Progressive) reference::PlainSceneSroubuj(Plotter, Scene, host, stats, PlainStore);
    if (Plain && !Progressive) reference::PlainScenePlocha(Plotter, Scene, host, stats, PlainStore);
    if (!Plain && Progressive) Plotter.SroubujOfScene(Scene, host);
    if (!Plain && !Progressive) Plotter.PlochaOfScene(Scene, host);
  } catch (const EFloatError& fault) {
    return fault.what();
  }
  return "done";
}

std::string SceneDifference(const TPlotter& Fast, const TPlotter& Plain,
                            const TSceneStore& PlainStore) {
  const TDraw3D& a = Fast.Draw3D;
  const TDraw3D& b = Plain.Draw3D;
  for (int32_t y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<size_t>(a.BytesPerLine())) != 0)
      return "picture row " + std::to_string(y);
  if (a.ColorR != b.ColorR || a.ColorG != b.ColorG || a.ColorB != b.ColorB) return "colour fields";
  if (std::memcmp(&a.Eye, &b.Eye, sizeof a.Eye) != 0 || a.RStep != b.RStep || a.SStep != b.SStep)
    return "view or steps";
  if (std::memcmp(&Fast.CalculForm.VarR, &Plain.CalculForm.VarR, sizeof(double)) != 0 ||
      std::memcmp(&Fast.CalculForm.VarS, &Plain.CalculForm.VarS, sizeof(double)) != 0)
    return "VarR or VarS";
  const TSceneStore* store = Fast.SceneFacets();
  if (store == nullptr) return "no scene store";
  if (store->Count != PlainStore.Count) return "store count";
  for (int32_t k = 0; k < store->Count; ++k) {
    const auto at = static_cast<size_t>(k);
    if (std::memcmp(&store->Facets[at], &PlainStore.Facets[at], sizeof(TFacet)) != 0 ||
        store->Surface[at] != PlainStore.Surface[at])
      return "store record " + std::to_string(k);
  }
  return "";
}

class SceneRenderings : public ::testing::TestWithParam<std::tuple<bool, TOcclusion>> {};

TEST_P(SceneRenderings, MatchThePlainSceneRenderings) {
  const auto [progressive, occlusion] = GetParam();
  for (const TSceneCase& testCase : SceneCases(progressive)) {
    SCOPED_TRACE(testCase.Name);
    TPlotter fast;
    TPlotter plain;
    fast.Occlusion = plain.Occlusion = occlusion;
    TSceneStore plainStore;
    const std::string fastEnd = RunScene(false, progressive, fast, testCase.Scene, plainStore);
    const std::string plainEnd = RunScene(true, progressive, plain, testCase.Scene, plainStore);
    EXPECT_EQ(fastEnd, plainEnd);
    EXPECT_EQ(SceneDifference(fast, plain, plainStore), "");
  }
}

INSTANTIATE_TEST_SUITE_P(EachWayAndMode, SceneRenderings,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(TOcclusion::Painter,
                                                              TOcclusion::Exact)),
                         [](const auto& Info) {
                           return std::string(std::get<0>(Info.param) ? "Progressive" : "Whole") +
                                  (std::get<1>(Info.param) == TOcclusion::Exact ? "Exact"
                                                                                : "Painter");
                         });

// A scene whose one surface has a name and nothing else of its own draws
// the panel's picture and store, through the scene's rendering.
TEST(SceneOfOneSurface, DrawsThePanelsPictureAndStore) {
  for (const TOcclusion occlusion : {TOcclusion::Painter, TOcclusion::Exact}) {
    TPlotter panel;
    TPlotter scene;
    panel.Occlusion = scene.Occlusion = occlusion;
    TCountingHost host;
    panel.Plocha(TPanelState{}, host);
    TSceneState named;
    named.FirstLook.Name = "torus";
    scene.PlochaOfScene(named, host);
    ASSERT_NE(scene.SceneFacets(), nullptr);
    EXPECT_EQ(std::memcmp(panel.Draw3D.Bits(), scene.Draw3D.Bits(),
                          static_cast<size_t>(panel.Draw3D.BytesPerLine()) * panel.Draw3D.Height()),
              0);
    const TSceneStore& store = *scene.SceneFacets();
    ASSERT_EQ(store.Count, panel.Stats().Facets);
    EXPECT_EQ(std::memcmp(store.Facets.data(), panel.Facets->data(),
                          sizeof(TFacet) * static_cast<size_t>(store.Count)),
              0);
    EXPECT_EQ(scene.Stats().Bands, panel.Stats().Bands);
  }
}

TEST(SceneOfOneSurface, ThePanelAloneTakesThePanelsRendering) {
  TPlotter plotter;
  TCountingHost host;
  plotter.PlochaOfScene(SceneOf(TPanelState{}), host);
  EXPECT_EQ(plotter.SceneFacets(), nullptr);
  EXPECT_EQ(plotter.Stats().Facets, 1722);
}

// 8 surfaces of 500 x 500: 251,001 facets each, 2,008,008 in all.
TEST(SceneLimit, TooManyFacetsAreRefusedBeforeAnythingIsDrawn) {
  TSceneState scene;
  scene.FirstLook.Grid = {500, 500};
  scene.More.resize(7);
  for (TSurface& surface : scene.More)
    surface.Look.Grid = {500, 500};
  TPlotter plotter;
  TCountingHost host;
  try {
    plotter.PlochaOfScene(scene, host);
    FAIL() << "not refused";
  } catch (const EFloatError& fault) {
    EXPECT_EQ(fault.Fault(), TFault::Refused);
    EXPECT_NE(std::string(fault.what()).find("2,008,008 facets"), std::string::npos)
        << fault.what();
  }
  EXPECT_TRUE(host.Calls.empty());
  for (TSurface& surface : scene.More)
    surface.Look.Shown = false;  // 251,001 facets and the axis strip
  EXPECT_NO_THROW(plotter.PlochaOfScene(scene, host));
  EXPECT_EQ(plotter.Stats().Facets, 21 + 251001);
}

// A surface's grid refused names the surface.
TEST(SceneLimit, ASurfacesRefusalNamesIt) {
  TSceneState scene = TorusAndPlane({80, 20});
  scene.More[0].Texts.EditR2 = "-8";
  TPlotter plotter;
  TCountingHost host;
  try {
    plotter.PlochaOfScene(scene, host);
    FAIL() << "not refused";
  } catch (const EFloatError& fault) {
    ASSERT_NE(fault.Place(), nullptr);
    EXPECT_EQ(fault.Place()->Surface, 1);
    EXPECT_EQ(fault.Place()->Fields, (std::vector<std::string>{"r1", "r2"}));
  }
}

// Two planes, z = 0 and z = -x, cross along the y axis. With exact
// occlusion the picture changes from one plane's colour to the other's
// where the line of intersection projects: every pixel more than one pixel
// across the line's picture shows one plane on one side and the other on
// the other, all along the line.
TEST(SceneCrossing, ExactOcclusionMeetsTheLineOfIntersection) {
  TSceneState scene;
  scene.Panel.EditRovX = "r";
  scene.Panel.EditRovY = "s";
  scene.Panel.EditRovZ = "0";
  scene.Panel.EditR1 = scene.Panel.EditS1 = "-4";
  scene.Panel.EditR2 = scene.Panel.EditS2 = "4";
  scene.FirstLook.Front = scene.FirstLook.Back = {255, 0, 0};
  scene.FirstLook.Grid = {40, 40};
  scene.More.push_back(SceneSurface("r", "s", "-r", "-4", "4", "-4", "4", {40, 40}));
  scene.More[0].Look.Front = scene.More[0].Look.Back = {0, 0, 255};
  TPlotter plotter;
  plotter.Occlusion = TOcclusion::Exact;
  TCountingHost host;
  plotter.PlochaOfScene(scene, host);
  const TDraw3D& d = plotter.Draw3D;
  // 0: neither plane lit, 1: z = 0, 2: z = -x.
  const auto planeAt = [&d](int32_t X, int32_t Y) {
    const uint8_t* p = d.ScanLine(Y) + static_cast<size_t>(X) * 3;
    if (p[2] > 0 && p[0] == 0 && p[1] == 0) return 1;
    if (p[0] > 0 && p[2] == 0 && p[1] == 0) return 2;
    return 0;
  };
  // The line's picture, from (0, -3.5, 0) to (0, 3.5, 0), unrounded.
  const TSightPoint a = SightPoint(d, {0, -3.5, 0});
  const TSightPoint b = SightPoint(d, {0, 3.5, 0});
  const double length = std::hypot(b.X - a.X, b.Y - a.Y);
  const double ux = (b.X - a.X) / length;
  const double uy = (b.Y - a.Y) / length;
  int sideOfFirst[2] = {0, 0};  // the plane on each side, once seen
  int checked = 0;
  for (int32_t y = 0; y < d.Height(); ++y) {
    for (int32_t x = 0; x < d.Width(); ++x) {
      const double along = ((x - a.X) * ux + (y - a.Y) * uy) / length;
      const double across = (x - a.X) * -uy + (y - a.Y) * ux;
      // Away from the ends, and from the axis strip at y = -1..1.
      const bool nearEnd = along < 0.05 || along > 0.95;
      if (nearEnd || (along > 0.35 && along < 0.65) || std::fabs(across) <= 1 ||
          std::fabs(across) > 8)
        continue;
      const int plane = planeAt(x, y);
      ASSERT_NE(plane, 0) << x << ", " << y;
      int& seen = sideOfFirst[across > 0 ? 1 : 0];
      if (seen == 0) seen = plane;
      EXPECT_EQ(plane, seen) << x << ", " << y << " lies " << across << " pixels across the line";
      ++checked;
    }
  }
  EXPECT_NE(sideOfFirst[0], sideOfFirst[1]);
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace veltrane
