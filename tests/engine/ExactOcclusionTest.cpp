// Exact occlusion against the geometry, through a brute-force ray cast
// (RayCast.h): where it differs from the painter's picture and why, where
// two crossing facets meet, and that it agrees with the ray cast in every
// pixel covered.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "PictureChecks.h"
#include "RayCast.h"
#include "engine/Plotter.h"
#include "engine/fast/BandNearness.h"
#include "output/PictureSize.h"
#include "reference/DrawFacet.h"
#include "reference/ExactDrawing.h"

namespace veltrane {
namespace {

using testing::TRayCast;

const TPanelState kSphere{.EditR1 = "-1.57",
                          .EditR2 = "1.57",
                          .EditS1 = "0",
                          .EditS2 = "6.28",
                          .EditRovX = "5*cos(r)*cos(s)",
                          .EditRovY = "5*cos(r)*sin(s)",
                          .EditRovZ = "5*sin(r)"};

// A tilted plane that lies, in the picture, wholly left of the axis strip.
const TPanelState kPlane{.EditR1 = "2",
                         .EditR2 = "6",
                         .EditS1 = "-6",
                         .EditS2 = "-2",
                         .EditRovX = "r",
                         .EditRovY = "s",
                         .EditRovZ = "0.3*r-0.2*s"};

std::unique_ptr<TPlotter> Rendered(const TPanelState& Panel, TOcclusion Occlusion,
                                   int32_t Side = 600, bool Progressive = false) {
  auto plotter = std::make_unique<TPlotter>();
  SizePicture(plotter->Draw3D, Side, Side);
  plotter->Occlusion = Occlusion;
  TNullHost host;
  if (Progressive) {
    plotter->Sroubuj(Panel, host);
  } else {
    plotter->Plocha(Panel, host);
  }
  return plotter;
}

testing::TRgb Rgb(TFacetColour C) {
  return {C.R, C.G, C.B};
}

TEST(ExactOcclusion, APlaneThatNothingCrossesKeepsThePaintersPicture) {
  for (const int32_t side : {600, 257, 1200}) {
    for (const bool progressive : {false, true}) {
      SCOPED_TRACE(std::to_string(side) + (progressive ? " progressive" : " whole"));
      const auto painter = Rendered(kPlane, TOcclusion::Painter, side, progressive);
      const auto exact = Rendered(kPlane, TOcclusion::Exact, side, progressive);
      EXPECT_GT(side * side - testing::CountPixels(exact->Draw3D, testing::kBackground),
                side * side / 100);
      EXPECT_EQ(testing::DifferingPixels(painter->Draw3D, exact->Draw3D), 0);
    }
  }
}

// Where the two pictures differ, by the triangles each shows there: the axis
// strip on one side; triangles that overlap, the pixel's line of sight
// meeting both (or two triangles far apart on the surface); or neighbours
// on the surface, sharing an edge or a corner, one of which the fill paints
// beyond where the line of sight meets it.
struct TDifferences {
  int Covered = 0, Total = 0, AxisStrip = 0, Overlap = 0, SharedEdge = 0;
  int Unexplained = 0;  // pixels that the ray cast does not account for
};

TDifferences Classify(const TPlotter& Painter, const TPlotter& Exact) {
  const TRayCast cast(Exact, Exact.Stats().Facets);
  const auto& triangles = cast.Triangles();
  const auto inside = [&](int32_t X, int32_t Y, int32_t Triangle) {
    for (const auto& cover : cast.Covers(X, Y))
      if (cover.Triangle == Triangle) return cover.Inside;
    return false;
  };
  TDifferences d;
  for (int32_t y = 0; y < Exact.Draw3D.Height(); ++y) {
    for (int32_t x = 0; x < Exact.Draw3D.Width(); ++x) {
      const int32_t p = cast.Painter(x, y), e = cast.Exact(x, y);
      if (p < 0) continue;
      ++d.Covered;
      const testing::TRgb shown = testing::PixelRgb(Exact.Draw3D, x, y);
      if (shown != Rgb(triangles[e].Colour) ||
          testing::PixelRgb(Painter.Draw3D, x, y) != Rgb(triangles[p].Colour)) {
        ++d.Unexplained;
        continue;
      }
      if (shown == testing::PixelRgb(Painter.Draw3D, x, y)) continue;
      ++d.Total;
      if (triangles[p].AxisStrip || triangles[e].AxisStrip) {
        ++d.AxisStrip;
      } else if (testing::AreNeighbours(triangles[p], triangles[e]) &&
                 !(inside(x, y, p) && inside(x, y, e))) {
        ++d.SharedEdge;
      } else {
        ++d.Overlap;
      }
    }
  }
  return d;
}

// The sphere differs where its front and back overlap near its outline; the
// default surface also where it folds over itself and where the axis strip
// crosses it. Shared edges differ only in pixels that the fill paints beyond
// a triangle, at depths that the tie does not reach (near the outline,
// where the surface turns edge-on): a few in a thousand of the pixels
// covered. The figures at 600 pixels (differing: at the axis strip,
// overlapping, at shared edges; of the pixels covered): sphere 374 (0, 98,
// 276; of 71,900), default surface 1,220 (65, 898, 257; of 86,516).
TEST(ExactOcclusion, DiffersFromThePaintersPictureWhereSurfacesOverlap) {
  const struct {
    const char* Name;
    TPanelState Panel;
    bool CrossesTheStrip;
  } cases[] = {{"sphere", kSphere, false}, {"default surface", {}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto painter = Rendered(c.Panel, TOcclusion::Painter);
    const auto exact = Rendered(c.Panel, TOcclusion::Exact);
    const TDifferences d = Classify(*painter, *exact);
    std::printf(
        "%s: %d of %d pixels covered differ: %d at the axis strip, %d overlapping, %d at shared "
        "edges\n",
        c.Name, d.Total, d.Covered, d.AxisStrip, d.Overlap, d.SharedEdge);
    EXPECT_EQ(d.Unexplained, 0);
    EXPECT_GT(d.Overlap, 50);
    EXPECT_EQ(d.AxisStrip > 0, c.CrossesTheStrip);
    EXPECT_LT(d.SharedEdge * 200, d.Covered);
  }
}

TPanelState SeenFrom(TPanelState Panel, const char* Alpha, const char* Beta) {
  Panel.SpinEditAlfa = Alpha;
  Panel.SpinEditBeta = Beta;
  return Panel;
}

// In small pictures of both renderings, every pixel covered shows the
// colour of the triangle that the ray cast finds, and no other pixel is
// painted.
TEST(ExactOcclusion, TheRayCastAgreesInEveryCoveredPixel) {
  const struct {
    const char* Name;
    TPanelState Panel;
    int32_t Side;
    bool Progressive;
  } cases[] = {
      {"default surface", {}, 120, false},
      {"default surface, progressive", {}, 96, true},
      {"default surface, third quadrant", SeenFrom({}, "200", "60"), 90, false},
      {"sphere", kSphere, 100, false},
      {"sphere, second quadrant", SeenFrom(kSphere, "120", "50"), 80, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto exact = Rendered(c.Panel, TOcclusion::Exact, c.Side, c.Progressive);
    const TRayCast cast(*exact, exact->Stats().Facets);
    int covered = 0, disagreeing = 0;
    for (int32_t y = 0; y < c.Side; ++y) {
      for (int32_t x = 0; x < c.Side; ++x) {
        const int32_t e = cast.Exact(x, y);
        const testing::TRgb expected =
            e < 0 ? testing::kBackground : Rgb(cast.Triangles()[e].Colour);
        covered += e >= 0;
        disagreeing += testing::PixelRgb(exact->Draw3D, x, y) != expected;
      }
    }
    EXPECT_GT(covered, c.Side * c.Side / 10);
    EXPECT_EQ(disagreeing, 0);
  }
}

// The default surface folds over itself: in the painter's picture its back
// shows through its front in places where the front is nearer by more than
// the tie; with exact occlusion nowhere.
TEST(ExactOcclusion, TheBackNoLongerShowsThroughTheFront) {
  const auto isBack = [](const testing::TRgb& C) { return std::get<0>(C) > std::get<2>(C); };
  const auto isFront = [](const testing::TRgb& C) { return std::get<2>(C) > std::get<0>(C); };
  const auto painter = Rendered({}, TOcclusion::Painter);
  const auto exact = Rendered({}, TOcclusion::Exact);
  const TRayCast cast(*exact, exact->Stats().Facets);
  int painterThrough = 0, exactThrough = 0;
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 600; ++x) {
      const auto& covers = cast.Covers(x, y);
      if (covers.empty()) continue;
      // The front is nearer when a front triangle is nearest and no back
      // one lies within the tie of it.
      long double front = -1e4000L, back = -1e4000L;
      for (const auto& cover : covers) {
        const testing::TRgb colour = Rgb(cast.Triangles()[cover.Triangle].Colour);
        if (isFront(colour)) front = std::max(front, cover.Nearness);
        if (isBack(colour)) back = std::max(back, cover.Nearness);
      }
      if (!(back < front - kNearTie * std::fabs(front))) continue;
      painterThrough += isBack(testing::PixelRgb(painter->Draw3D, x, y));
      exactThrough += isBack(testing::PixelRgb(exact->Draw3D, x, y));
    }
  }
  EXPECT_GT(painterThrough, 100);
  EXPECT_EQ(exactThrough, 0);
}

// Two facets of a hand-made store cross along a line: each shows where it
// is the nearer, up to one pixel from where the geometry puts the line,
// while the painter's order shows the later one all over the other.
TEST(ExactOcclusion, CrossingFacetsMeetWhereTheGeometryPutsThem) {
  TPlotter plotter;
  TDraw3D& d = plotter.Draw3D;
  d.SetImageSize(200, 200);
  d.SetWorldWindow(-3, 3, -3, 3);
  d.SetEye(d.Eye, 30, 25, 40);
  d.SetLight(d.LightDir, 60, 30);
  TFacetStore& store = *plotter.Facets;
  // A square in z = 0, and a rectangle tilted about the y axis through it.
  store[0] = {{{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}}, 0};
  store[1] = {{{-2, -1.5, -1.6}, {-2, 1.5, -1.6}, {2, 1.5, 1.6}, {2, -1.5, 1.6}}, 0};
  const TRayCast cast(plotter, 2);
  const testing::TRgb first = Rgb(cast.Triangles().front().Colour);  // facet 1's
  const testing::TRgb last = Rgb(cast.Triangles().back().Colour);    // facet 0's
  ASSERT_NE(first, last);

  TExactCanvas canvas(d);
  d.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  canvas.StartPass();
  canvas.DrawFacet(d, store[1]);
  canvas.DrawFacet(d, store[0]);
  TDraw3D painter = d;
  painter.ClearImage(kBackground.R, kBackground.G, kBackground.B);
  DrawFacet(painter, store[1]);
  DrawFacet(painter, store[0]);

  // Which facet is the nearer at a pixel that both cover, by the geometry.
  const auto nearer = [&](int32_t X, int32_t Y) -> std::optional<testing::TRgb> {
    long double nearest[2] = {-1e4000L, -1e4000L};
    for (const auto& cover : cast.Covers(X, Y)) {
      const bool ofFirst = Rgb(cast.Triangles()[cover.Triangle].Colour) == first;
      nearest[ofFirst ? 0 : 1] = std::max(nearest[ofFirst ? 0 : 1], cover.Nearness);
    }
    if (nearest[0] < -1e30L || nearest[1] < -1e30L) return std::nullopt;
    return nearest[0] > nearest[1] ? first : last;
  };
  int both = 0, showFirst = 0, painterFirst = 0, astray = 0;
  for (int32_t y = 1; y < 199; ++y) {
    for (int32_t x = 1; x < 199; ++x) {
      const auto truth = nearer(x, y);
      if (!truth) continue;
      ++both;
      const testing::TRgb shown = testing::PixelRgb(d, x, y);
      showFirst += shown == first;
      painterFirst += testing::PixelRgb(painter, x, y) == first;
      if (shown == *truth) continue;
      bool near = false;
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
          near = near || nearer(x + dx, y + dy) == shown;
      astray += !near;
    }
  }
  EXPECT_GT(both, 2000);
  EXPECT_GT(showFirst, both / 5);
  EXPECT_LT(showFirst, both * 4 / 5);
  EXPECT_EQ(painterFirst, 0);
  EXPECT_EQ(astray, 0);
}

// A triangle's rows painted as the painter paints them (eight pixels at a
// time where the processor can) against the plain loop, on runs of every
// length a group can end at, over nearnesses kept so far that straddle the
// tie: the same nearnesses and colours kept, bit for bit, and nothing past a
// run's end changed.
TEST(ExactOcclusion, TheRowsPaintedGiveThePlainLoopsBits) {
  std::mt19937 random(20261217);
  std::uniform_real_distribution<double> unit(0, 1);
  constexpr int32_t kWidth = 64, kRows = 4;
  const TFacetColour colour{200, 100, 50};
  for (int trial = 0; trial < 1000; ++trial) {
    SCOPED_TRACE(trial);
    const auto sight = [&] {
      return TSightPoint{unit(random) * kWidth, unit(random) * 8, 0.5 + unit(random)};
    };
    const TDepthPlane plane(sight(), sight(), sight(),
                            {static_cast<int32_t>(unit(random) * 40), 3});
    const auto first = static_cast<int32_t>(unit(random) * 4);
    TRowRun runs[kRows];
    for (TRowRun& run : runs) {
      run.Left = static_cast<int32_t>(unit(random) * 20);
      run.Right = run.Left + static_cast<int32_t>(unit(random) * (kWidth - run.Left));
    }
    std::vector<TNearness> before(kRows * kWidth + kNearnessPadding);
    std::vector<TPackedColour> coloursBefore(before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      const double pick = unit(random);
      const auto row = static_cast<int32_t>(i / kWidth), x = static_cast<int32_t>(i % kWidth);
      before[i] = pick < 0.2   ? kNothingNear
                  : pick < 0.6 ? plane.InRow(plane.RowStart(first + std::min(row, kRows - 1)), x) *
                                     static_cast<TNearness>(1 + (unit(random) - 0.5) * 4 * kNearTie)
                               : static_cast<TNearness>(0.5 + unit(random));
      coloursBefore[i] = static_cast<TPackedColour>(random());
    }
    std::vector<TNearness> wide = before, plain = before;
    std::vector<TPackedColour> wideColours = coloursBefore, plainColours = coloursBefore;
    PaintRows(plane, runs, first, first + kRows - 1, {wide.data(), wideColours.data(), kWidth},
              colour, /*Wide=*/true);
    PaintRowsPlainly(plane, runs, first, first + kRows - 1,
                     {plain.data(), plainColours.data(), kWidth}, colour);
    EXPECT_EQ(wideColours, plainColours);
    for (size_t i = 0; i < wide.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(wide[i], plain[i]);
      const auto row = static_cast<int32_t>(i / kWidth), x = static_cast<int32_t>(i % kWidth);
      if (row >= kRows || x < runs[row].Left || x > runs[row].Right) {
        EXPECT_EQ(std::memcmp(&wide[i], &before[i], sizeof(TNearness)), 0);
        EXPECT_EQ(wideColours[i], coloursBefore[i]);
      }
    }
  }
}

// A band's rows put into the picture, the wide way against the plain loop,
// with and without a background, streamed or not, on rows end to end or
// apart, at every offset from a 16-byte boundary, on column ranges of every
// length a group can end at and on none: the same picture, bytes beside the
// rows untouched, and every nearness set back to nothing.
TEST(ExactOcclusion, TheRowsResolvedGiveThePlainLoopsPicture) {
  std::mt19937 random(20261218);
  constexpr int32_t kWidth = 45, kRows = 3;
  for (int trial = 0; trial < 800; ++trial) {
    SCOPED_TRACE(trial);
    const TFacetColour background{static_cast<uint8_t>(random()), 255, 230};
    const bool whole = trial % 2 == 0;
    const bool stream = trial % 4 < 2;
    const int32_t lineBytes = trial % 8 < 4 ? kWidth * 3 : kWidth * 3 + 5;
    const auto offset = static_cast<size_t>(random() % 16);
    // A band that no triangle reaches has no columns: Left is Right + 1.
    const bool empty = trial % 16 >= 14;
    const auto left = static_cast<int32_t>(random() % (empty ? kWidth + 1 : kWidth));
    const auto right = empty ? left - 1 : left + static_cast<int32_t>(random() % (kWidth - left));
    std::vector<TNearness> nearness(kRows * kWidth + kNearnessPadding, kNothingNear);
    std::vector<TPackedColour> colours(nearness.size());
    for (size_t i = 0; i < nearness.size(); ++i) {
      const auto x = static_cast<int32_t>(i % kWidth);
      if (i < kRows * kWidth && x >= left && x <= right && random() % 3 != 0)
        nearness[i] = static_cast<TNearness>(random() % 100);
      colours[i] = static_cast<TPackedColour>(random());
    }
    std::vector<uint8_t> picture(offset + kRows * lineBytes + 16);
    for (uint8_t& byte : picture)
      byte = static_cast<uint8_t>(random());
    std::vector<TNearness> wideNearness = nearness, plainNearness = nearness;
    std::vector<uint8_t> widePicture = picture, plainPicture = picture;
    const TFacetColour* const given = whole ? &background : nullptr;
    ResolveRows(kRows, left, right, {wideNearness.data(), colours.data(), kWidth},
                {widePicture.data() + offset, lineBytes, kWidth, stream}, given, /*Wide=*/true);
    ResolveRowsPlainly(kRows, left, right, {plainNearness.data(), colours.data(), kWidth},
                       {plainPicture.data() + offset, lineBytes, kWidth}, given);
    EXPECT_EQ(widePicture, plainPicture);
    EXPECT_EQ(std::memcmp(widePicture.data(), picture.data(), offset), 0);
    for (size_t i = 0; i < nearness.size(); ++i) {
      EXPECT_EQ(std::memcmp(&wideNearness[i], &kNothingNear, sizeof(TNearness)), 0) << i;
    }
    for (int32_t row = 0; row < kRows; ++row) {
      for (int32_t x = 0; x < kWidth; ++x) {
        const size_t at = static_cast<size_t>(row * kWidth + x);
        const size_t byte = offset + static_cast<size_t>(row * lineBytes + 3 * x);
        const uint8_t* const pixel = &plainPicture[byte];
        const uint8_t* const was = &picture[byte];
        const bool reached = nearness[at] != kNothingNear;
        const TPackedColour expected = reached ? colours[at] & 0xFFFFFFU
                                       : whole
                                           ? Packed(background)
                                           : TPackedColour{was[0]} | TPackedColour{was[1]} << 8U |
                                                 TPackedColour{was[2]} << 16U;
        EXPECT_EQ(TPackedColour{pixel[0]} | TPackedColour{pixel[1]} << 8U |
                      TPackedColour{pixel[2]} << 16U,
                  expected)
            << "row " << row << ", column " << x;
      }
      const size_t end = offset + static_cast<size_t>(row * lineBytes + 3 * kWidth);
      EXPECT_EQ(std::memcmp(&widePicture[end], &picture[end],
                            static_cast<size_t>(lineBytes - 3 * kWidth)),
                0);
    }
  }
}

}  // namespace
}  // namespace veltrane
