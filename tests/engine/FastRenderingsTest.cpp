// The plotter's renderings against their plain form (PlainRenderings.h):
// each distinct corner evaluated once, the sort on light keys, each facet
// projected and traced once and its rows painted again from memory. On a
// table of panels that reach every branch of that work (view angles in every
// quadrant, reversed limits, failing formulas, degenerate and collapsed
// facets, world windows that push triangles off the image, faults in the
// evaluator, in the shading, in the projection and in the pixel mapping, at
// the first facet and in the middle of a drawing loop), both must leave the
// same of everything: every repainted picture, the error, the counts, the
// picture, the store, the renderer's fields and the evaluator's variables.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "PictureChecks.h"
#include "engine/Plotter.h"
#include "reference/CompareRenderings.h"

namespace veltrane {
namespace {

// Records what the rendering asked of its host, each repaint with a digest
// of the picture it put on screen.
class TFrameHost : public IRenderHost {
 public:
  explicit TFrameHost(const TDraw3D& Draw3D) : draw3d_(Draw3D) {}
  void ShowView() override { Calls.push_back("show"); }
  void Repaint() override { Calls.push_back("repaint " + std::to_string(Digest())); }
  void Sleep(int Milliseconds) override {
    Calls.push_back("sleep " + std::to_string(Milliseconds));
  }

  std::vector<std::string> Calls;

 private:
  uint64_t Digest() const {
    const size_t bytes = static_cast<size_t>(draw3d_.BytesPerLine()) * draw3d_.Height();
    uint64_t h = 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
      uint64_t word;
      std::memcpy(&word, draw3d_.Bits() + i, 8);
      h = (h ^ word) * 0x100000001B3ull;
      h ^= h >> 31;
    }
    for (; i < bytes; ++i)
      h = (h ^ draw3d_.Bits()[i]) * 0x100000001B3ull;
    return h;
  }
  const TDraw3D& draw3d_;
};

using reference::TRendering;

// Both plotters start from the same leftovers of an earlier life, so that
// what a rendering does and does not overwrite shows.
void FillWithLeftovers(TPlotter& Plotter) {
  Plotter.Draw3D.ClearImage(10, 20, 30);
  Plotter.Draw3D.ColorR = 7;
  Plotter.Draw3D.ColorG = 8;
  Plotter.Draw3D.ColorB = 9;
  Plotter.CalculForm.VarR = 0.125;
  Plotter.CalculForm.VarS = -0.25;
  for (int i = 0; i < 4000; ++i) {
    TFacet& f = (*Plotter.Facets)[i];
    f.Depth = 0.5 * (i % 97);
    for (int k = 0; k < 4; ++k)
      f.Corner[k] = {i + 0.25 * k, -i - 0.5 * k, 0.125 * i};
  }
}

// Runs the rendering on the fast plotter and in plain form on the other one,
// and compares everything either leaves behind.
void ExpectSameOutcome(TRendering Rendering, const TPanelState& Panel, TPlotter& Fast,
                       TPlotter& Plain) {
  TFrameHost fastHost(Fast.Draw3D), plainHost(Plain.Draw3D);
  TRenderStats fastStats, plainStats;
  const std::string fastEnd =
      reference::RunRendering(Rendering, false, Fast, Panel, fastHost, fastStats);
  const std::string plainEnd =
      reference::RunRendering(Rendering, true, Plain, Panel, plainHost, plainStats);
  EXPECT_EQ(fastEnd, plainEnd);
  EXPECT_EQ(fastHost.Calls, plainHost.Calls);
  EXPECT_EQ(fastStats.Facets, plainStats.Facets);
  EXPECT_EQ(fastStats.Bands, plainStats.Bands);
  EXPECT_EQ(fastStats.Repaints, plainStats.Repaints);
  EXPECT_EQ(testing::DifferingPixels(Fast.Draw3D, Plain.Draw3D), 0);
  EXPECT_EQ(reference::FirstDifference(Fast, Plain), "");
}

struct TCase {
  const char* Name;
  TPanelState Panel;
};

void PrintTo(const TCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// Eye of the default view (30, 25, 40), digit for digit: a corner there makes
// the projection divide by zero.
#define EYE_X "31.395422688855831"
#define EYE_Y "18.126155740733001"
#define EYE_Z "16.904730469627978"

// Corners that swing from one side of the picture to the other at every grid
// step of r and of s.
#define HUGE_X "7*cos((r+3.14)*40.0204)"
#define HUGE_Y "7*cos((s-3.14)*20.0102)"

const TCase kCases[] = {
    {"defaults", {}},
    {"second quadrant", {.SpinEditAlfa = "120"}},
    {"third quadrant, steep", {.SpinEditAlfa = "200", .SpinEditBeta = "60"}},
    {"fourth quadrant, flat", {.SpinEditAlfa = "290", .SpinEditBeta = "5"}},
    {"angles 0 and 90", {.SpinEditAlfa = "0", .SpinEditBeta = "90"}},
    {"from below", {.SpinEditBeta = "-30"}},
    {"reversed r", {.EditR1 = "1", .EditR2 = "0"}},
    {"reversed s", {.EditS1 = "6.28", .EditS2 = "3.14"}},
    {"collapsed grid beside the axis strip",
     {.EditRovX = "0", .EditRovY = "0", .EditRovZ = "0", .SpinEditAlfa = "135"}},
    {"cells on a line", {.EditRovX = "r", .EditRovY = "r", .EditRovZ = "r"}},
    // The first band's cells all start at the apex: equal depths, different
    // facets, so the quicksort's order of equal depths shows in the picture.
    {"a cone: equal depths at its apex",
     {.EditR1 = "0",
      .EditR2 = "4",
      .EditS1 = "0",
      .EditS2 = "6.28",
      .EditRovX = "r*cos(s)",
      .EditRovY = "r*sin(s)",
      .EditRovZ = "r"}},
    {"formulas failing in places (1e20 corners)",
     {.EditRovX = "ln(r)", .EditRovY = "sqrt(s-4)", .EditRovZ = "1/(r-0.5)"}},
    {"formulas failing everywhere",
     {.EditRovX = "ln(0)", .EditRovY = "1/0", .EditRovZ = "sqrt(-1)"}},
    {"small window: triangles off the image",
     {.EditX1 = "-0.5", .EditX2 = "0.5", .EditY1 = "-0.5", .EditY2 = "0.5"}},
    {"huge window", {.EditX1 = "-1000", .EditX2 = "1000", .EditY1 = "-1000", .EditY2 = "1000"}},
    {"mirrored window", {.EditX1 = "10", .EditX2 = "-10"}},
    {"eye close, corners behind it", {.EditRovX = "3*sin(r)*(4+2*cos(s))", .EditD = "2"}},
    {"the variable t", {.EditRovX = "t*2*sin(r)*(4+2*cos(s))", .EditRovZ = "t+s", .T = "0.75"}},
    {"light from behind", {.EditAlfaLight = "240", .EditBetaLight = "-45"}},
    {"light in the facets' plane", {.EditRovZ = "0", .EditAlfaLight = "0", .EditBetaLight = "0"}},
    {"wide limits",
     {.EditR1 = "-50",
      .EditR2 = "50",
      .EditS1 = "-20",
      .EditS2 = "20",
      .EditRovX = "r",
      .EditRovY = "s",
      .EditRovZ = "sin(r)*cos(s)*3"}},
    // Every facet spans half the picture, all over each other: the pass is
    // painted from the nearest facet.
    {"facets the size of the picture, over each other",
     {.EditRovX = HUGE_X, .EditRovY = HUGE_Y, .EditRovZ = "0.01*r", .SpinEditBeta = "90"}},
    // The same in the last few bands only, so that the progressive rendering
    // changes its way of painting partway.
    {"picture-sized facets in the last bands",
     {.EditRovX = HUGE_X "/(1+exp(100*(2.95-r)))",
      .EditRovY = HUGE_Y "/(1+exp(100*(2.95-r)))",
      .EditRovZ = "0.01*r",
      .SpinEditBeta = "90"}},
    {"equal x limits: the world window divides by zero", {.EditX2 = "-10"}},
    {"evaluator overflow", {.EditRovZ = "10^(100*r)"}},
    // Found by fuzz_render: the eye is so far that the axis strip's first
    // depth overflows before any cell is filled, and s must still be what it
    // was before the rendering, whatever corners were evaluated ahead.
    {"depth overflow in the axis strip", {.EditD = "1e300"}},
    {"depth overflow late in the fill", {.EditRovX = "10^(60*r)"}},
    {"evaluator overflow in the last band", {.EditRovY = "10^(9000*(r-3.1))"}},
    {"shading overflow", {.EditR2 = "2", .EditRovX = "10^(100*r)", .EditRovZ = "10^(100*r)"}},
    {"pixels beyond 32 bits",
     {.EditX1 = "-1e-7", .EditX2 = "1e-7", .EditY1 = "-1e-7", .EditY2 = "1e-7"}},
    {"pixels beyond 32 bits, grid at the centre",
     {.EditX1 = "-1e-7",
      .EditX2 = "1e-7",
      .EditY1 = "-1e-7",
      .EditY2 = "1e-7",
      .EditRovX = "0",
      .EditRovY = "0",
      .EditRovZ = "0"}},
    {"a corner at the eye, in the middle of the drawing",
     {.EditR1 = "-1",
      .EditR2 = "1.5",
      .EditRovX = EYE_X "+r*s",
      .EditRovY = EYE_Y "+r*cos(s)",
      .EditRovZ = EYE_Z "+r"}},
    // Only corner 3 of one cell lies at the eye: its first triangle is
    // painted before the fault.
    {"a corner at the eye, after the first triangle",
     {.EditX1 = "-5000",
      .EditX2 = "5000",
      .EditY1 = "-5000",
      .EditY2 = "5000",
      .EditR1 = "-1",
      .EditR2 = "1.5",
      .EditS1 = "0",
      .EditS2 = "1.6",
      .EditRovX = EYE_X "+r+s",
      .EditRovY = EYE_Y "+r*s+s*s",
      .EditRovZ = EYE_Z "+r-s"}},
};

// The progressive rendering draws every facet about eighty times in plain
// form: its table keeps the cases that reach a branch of its own.
const char* const kProgressiveCases[] = {
    "defaults",
    "reversed s",
    "collapsed grid beside the axis strip",
    "a cone: equal depths at its apex",
    "formulas failing in places (1e20 corners)",
    "small window: triangles off the image",
    "picture-sized facets in the last bands",
    "evaluator overflow",
    "pixels beyond 32 bits",
    "a corner at the eye, in the middle of the drawing",
    "a corner at the eye, after the first triangle",
};

const TPanelState& CasePanel(const std::string& Name) {
  for (const auto& c : kCases)
    if (Name == c.Name) return c.Panel;
  ADD_FAILURE() << "no case " << Name;
  return kCases[0].Panel;
}

// Each case runs as a test of its own, so that the cases share the cores.
std::string TestName(const std::string& CaseName) {
  std::string name;
  for (const char c : CaseName)
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Each table runs on two threads, as the program renders, and on one, as
// a process that draws a single small picture renders.
enum class TThreads { Two, One };

template <class TName>
using TOnThreads = std::tuple<TName, TThreads>;

template <class TInfo>
std::string ThreadsTestName(const TInfo& Info, const std::string& CaseName) {
  return TestName(CaseName) + (std::get<1>(Info.param) == TThreads::One ? "_one_thread" : "");
}

const auto kBothThreads = ::testing::Values(TThreads::Two, TThreads::One);

// Two plotters with the same leftovers, in the occlusion given.
void ExpectSameFromLeftovers(TRendering Rendering, const TPanelState& Panel, TOcclusion Occlusion,
                             bool WideLoops = true, TThreads Threads = TThreads::Two) {
  TPlotter fast, plain;
  fast.Occlusion = plain.Occlusion = Occlusion;
  fast.UseWideLoops(WideLoops);
  fast.UseOneThread(Threads == TThreads::One);
  FillWithLeftovers(fast);
  FillWithLeftovers(plain);
  ExpectSameOutcome(Rendering, Panel, fast, plain);
}

class WholeSurface : public ::testing::TestWithParam<TOnThreads<TCase>> {};

TEST_P(WholeSurface, MatchesThePlainRendering) {
  const auto& [Case, Threads] = GetParam();
  ExpectSameFromLeftovers(TRendering::Whole, Case.Panel, TOcclusion::Painter, true, Threads);
}

INSTANTIATE_TEST_SUITE_P(FastRenderings, WholeSurface,
                         ::testing::Combine(::testing::ValuesIn(kCases), kBothThreads),
                         [](const auto& Info) {
                           return ThreadsTestName(Info, std::get<0>(Info.param).Name);
                         });

class Progressive : public ::testing::TestWithParam<TOnThreads<const char*>> {};

TEST_P(Progressive, MatchesThePlainRendering) {
  const auto& [Name, Threads] = GetParam();
  ExpectSameFromLeftovers(TRendering::Progressive, CasePanel(Name), TOcclusion::Painter, true,
                          Threads);
}

INSTANTIATE_TEST_SUITE_P(FastRenderings, Progressive,
                         ::testing::Combine(::testing::ValuesIn(kProgressiveCases), kBothThreads),
                         [](const auto& Info) {
                           return ThreadsTestName(Info, std::get<0>(Info.param));
                         });

class WholeSurfaceExact : public ::testing::TestWithParam<TOnThreads<TCase>> {};

TEST_P(WholeSurfaceExact, MatchesThePlainRendering) {
  const auto& [Case, Threads] = GetParam();
  ExpectSameFromLeftovers(TRendering::Whole, Case.Panel, TOcclusion::Exact, true, Threads);
}

INSTANTIATE_TEST_SUITE_P(FastRenderings, WholeSurfaceExact,
                         ::testing::Combine(::testing::ValuesIn(kCases), kBothThreads),
                         [](const auto& Info) {
                           return ThreadsTestName(Info, std::get<0>(Info.param).Name);
                         });

class ProgressiveExact : public ::testing::TestWithParam<TOnThreads<const char*>> {};

TEST_P(ProgressiveExact, MatchesThePlainRendering) {
  const auto& [Name, Threads] = GetParam();
  ExpectSameFromLeftovers(TRendering::Progressive, CasePanel(Name), TOcclusion::Exact, true,
                          Threads);
}

INSTANTIATE_TEST_SUITE_P(FastRenderings, ProgressiveExact,
                         ::testing::Combine(::testing::ValuesIn(kProgressiveCases), kBothThreads),
                         [](const auto& Info) {
                           return ThreadsTestName(Info, std::get<0>(Info.param));
                         });

// Exact occlusion through the plain loops of the depth test, as processors
// without AVX2 paint it: a few cases of each way and ending.
TEST(FastRenderings, ExactOcclusionThroughThePlainLoops) {
  const std::pair<TRendering, const char*> cases[] = {
      {TRendering::Whole, "defaults"},
      {TRendering::Whole, "small window: triangles off the image"},
      {TRendering::Whole, "a corner at the eye, after the first triangle"},
      {TRendering::Whole, "formulas failing in places (1e20 corners)"},
      {TRendering::Progressive, "defaults"},
  };
  for (const auto& [Rendering, Name] : cases) {
    SCOPED_TRACE(Name);
    ExpectSameFromLeftovers(Rendering, CasePanel(Name), TOcclusion::Exact, /*WideLoops=*/false);
  }
}

// One plotter renders one panel after another, as the program does, and
// keeps what it needs between renderings: nothing of one may leak into the
// next, whichever way the one before ended.
TEST(FastRenderings, RenderingsInARowStayInStep) {
  const std::pair<TRendering, const char*> sequence[] = {
      {TRendering::Whole, "wide limits"},
      {TRendering::Progressive, "reversed s"},
      {TRendering::Whole, "a corner at the eye, in the middle of the drawing"},
      {TRendering::Whole, "second quadrant"},
      {TRendering::Progressive, "pixels beyond 32 bits"},
      {TRendering::Whole, "evaluator overflow"},
      {TRendering::Whole, "reversed r"},
      {TRendering::Whole, "defaults"},
  };
  TPlotter fast, plain;
  for (const auto& [Rendering, Name] : sequence) {
    SCOPED_TRACE(Name);
    ExpectSameOutcome(Rendering, CasePanel(Name), fast, plain);
  }
}

// The same with the occlusion switched between renderings, as the view's
// menu switches it: the exact painter's buffers come and go with the mode.
TEST(FastRenderings, RenderingsInARowSwitchingOcclusion) {
  const std::tuple<TOcclusion, TRendering, const char*> sequence[] = {
      {TOcclusion::Exact, TRendering::Whole, "defaults"},
      {TOcclusion::Painter, TRendering::Whole, "defaults"},
      {TOcclusion::Exact, TRendering::Progressive, "a corner at the eye, after the first triangle"},
      {TOcclusion::Exact, TRendering::Whole, "shading overflow"},
      {TOcclusion::Painter, TRendering::Progressive, "reversed s"},
      {TOcclusion::Exact, TRendering::Whole, "second quadrant"},
  };
  TPlotter fast, plain;
  for (const auto& [Occlusion, Rendering, Name] : sequence) {
    SCOPED_TRACE(Name);
    fast.Occlusion = plain.Occlusion = Occlusion;
    ExpectSameOutcome(Rendering, CasePanel(Name), fast, plain);
  }
}

// The same with the threads switched between renderings: a rendering on
// two threads after some on one starts the worker then, and finds nothing
// left of theirs.
TEST(FastRenderings, RenderingsInARowSwitchingThreads) {
  const std::tuple<TThreads, TOcclusion, TRendering, const char*> sequence[] = {
      {TThreads::One, TOcclusion::Painter, TRendering::Whole, "wide limits"},
      {TThreads::One, TOcclusion::Painter, TRendering::Whole, "evaluator overflow"},
      {TThreads::Two, TOcclusion::Painter, TRendering::Whole, "defaults"},
      {TThreads::One, TOcclusion::Exact, TRendering::Progressive, "reversed s"},
      {TThreads::Two, TOcclusion::Exact, TRendering::Whole, "second quadrant"},
      {TThreads::One, TOcclusion::Painter, TRendering::Whole, "reversed r"},
  };
  TPlotter fast, plain;
  for (const auto& [Threads, Occlusion, Rendering, Name] : sequence) {
    SCOPED_TRACE(Name);
    fast.UseOneThread(Threads == TThreads::One);
    fast.Occlusion = plain.Occlusion = Occlusion;
    ExpectSameOutcome(Rendering, CasePanel(Name), fast, plain);
  }
}

}  // namespace
}  // namespace veltrane
