// Scenes and their panel files: a scene the panel alone holds is written as
// version 1, byte for byte; any other as version 2, which reads back as the
// same scene; a bad version 2 file is refused whole with the surface's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/PanelFields.h"
#include "panel/PanelFile.h"
#include "panel/Scene.h"

namespace veltrane {
namespace {

// A sphere cut by a hidden plane, with colours and grids of their own.
TSceneState SphereAndPlane() {
  // The first surface is split in two: its texts lie in the scene's Panel, together with the
  // shared ones such as the view angle, and its look in FirstLook. Each further surface carries
  // both in an element of More.
  TSceneState scene;
  scene.Panel.EditRovX = "3*cos(r)*cos(s)";
  scene.Panel.SpinEditAlfa = "45";
  scene.FirstLook = {.Name = "sphere",
                     .Shown = true,
                     .Front = {200, 40, 40},
                     .Back = kDefaultBack,
                     .Grid = {120, 60}};
  TSurface plane;
  plane.Texts.EditRovX = "r";
  plane.Texts.EditRovY = "s";
  plane.Texts.EditRovZ = "0.5*r \xE2\x80\x93 1";  // UTF-8 survives
  // The name has quotes that the file must escape, and the grid takes both ends of the accepted
  // range, 1 and 2000.
  plane.Look = {.Name = "plane \"z\"",
                .Shown = false,
                .Front = {0, 0, 0},
                .Back = {255, 255, 255},
                .Grid = {1, 2000}};
  scene.More.push_back(plane);
  return scene;
}

TEST(Scene, ASurfacesPanelIsTheSharedTextsWithItsOwn) {
  const TSceneState scene = SphereAndPlane();
  EXPECT_EQ(scene.SurfaceCount(), 2);
  const TPanelState first = scene.SurfacePanel(0);
  EXPECT_TRUE(SameTexts(first, scene.Panel));
  // The second surface brings its own formulas and limits, while the angle "45" comes from the
  // shared panel, where it was set once for the whole scene.
  const TPanelState second = scene.SurfacePanel(1);
  EXPECT_EQ(second.EditRovX, "r");
  EXPECT_EQ(second.EditR1, TPanelState{}.EditR1);
  EXPECT_EQ(second.SpinEditAlfa, "45");
  // The changes go to a copy, since the original is still used below. Setting the texts of surface
  // 0 has to write them through to Panel, where the first surface keeps them.
  TSceneState changed = scene;
  TSurfaceTexts texts = changed.Texts(0);
  texts.EditS2 = "7";
  changed.SetTexts(0, texts);
  EXPECT_EQ(changed.Panel.EditS2, "7");
  // Indices count from 0 and the places shown to the user from 1. The name follows in brackets
  // only when the surface has one.
  EXPECT_EQ(SurfacePlace(scene, 1), "Surface 2 (plane \"z\")");
  EXPECT_EQ(SurfacePlace(SceneOf(TPanelState{}), 0), "Surface 1");
}

// The panel alone, a panel with other texts included, is version 1 as the
// panel's own file; any change of the look or a second surface is not.
TEST(SceneFile, AScenePanelAloneHoldsIsVersionOneByteForByte) {
  TPanelState panel;
  panel.EditRovZ = "s*s";
  panel.EditD = "55";
  EXPECT_EQ(FormatPanelFile(SceneOf(panel), "Title", TOcclusion::Exact),
            FormatPanelFile(panel, "Title", TOcclusion::Exact));
  const TPanelFile file = ParsePanelFile(FormatPanelFile(SceneOf(panel), ""), "a.veltrane");
  EXPECT_EQ(file.Scene(), SceneOf(panel));

  // Each entry changes one thing in a scene that would otherwise be version 1, so a property left
  // out of that decision fails by itself. The colour and grid entries work only while the values
  // set here differ from the defaults. The last one adds a surface with nothing but defaults,
  // which is enough for version 2.
  void (*const changedLooks[])(TSceneState&) = {
      [](TSceneState& S) { S.FirstLook.Name = "torus"; },
      [](TSceneState& S) { S.FirstLook.Shown = false; },
      [](TSceneState& S) { S.FirstLook.Front.R = 0; },
      [](TSceneState& S) { S.FirstLook.Back.B = 0; },
      [](TSceneState& S) { S.FirstLook.Grid.Columns = 21; },
      [](TSceneState& S) { S.More.emplace_back(); },
  };
  for (const auto& change : changedLooks) {
    TSceneState scene = SceneOf(panel);
    change(scene);
    const std::string text = FormatPanelFile(scene, "");
    EXPECT_NE(text.find("\"version\": 2,"), std::string::npos) << text;
    EXPECT_EQ(ParsePanelFile(text, "a.veltrane").Scene(), scene) << text;
  }
}

TEST(SceneFile, VersionTwoRoundTripsAndKeepsEachSurfacesKeys) {
  const TSceneState scene = SphereAndPlane();
  const std::string text = FormatPanelFile(scene, "Cut", TOcclusion::Exact);
  // An indent of two blanks marks a member of the outermost object; the same key inside a surface
  // is indented further and does not match.
  EXPECT_EQ(text.find("\n  \"x\""), std::string::npos) << "surface texts only in \"surfaces\"";
  EXPECT_NE(text.find("\"grid\": \"120x60\""), std::string::npos) << text;
  // The colour {200, 40, 40} in hexadecimal: 200 is c8 and 40 is 28.
  EXPECT_NE(text.find("\"front\": \"#c82828\""), std::string::npos) << text;
  const TPanelFile file = ParsePanelFile(text, "a.veltrane");
  EXPECT_EQ(file.Scene(), scene);
  EXPECT_EQ(file.Title, "Cut");
  EXPECT_EQ(file.Occlusion, TOcclusion::Exact);
  EXPECT_TRUE(file.Warnings.empty());
  // The fields given include those of a surface as well as the shared ones at the top: "x" stands
  // only inside "surfaces", "alpha" only outside.
  EXPECT_TRUE(file.FieldsGiven.contains("x"));
  EXPECT_TRUE(file.FieldsGiven.contains("alpha"));
  // Writing what was read gives the same text again, so saving a file that was opened unchanged
  // does not alter it.
  EXPECT_EQ(FormatPanelFile(file.Scene(), file.Title, file.Occlusion), text);
}

// What a surface leaves out keeps its default; what it does not know is
// ignored with a warning, as are the surface keys at the top of version 2.
TEST(SceneFile, MissingMembersKeepTheirDefaults) {
  const TPanelFile file = ParsePanelFile(
      R"({"format": "veltrane-panel", "version": 2, "x": "r",
          "surfaces": [{"z": "1"}, {"name": "b", "colour": "red", "FRONT": "#000000"}]})",
      "a.veltrane");
  // The "z" of the first surface ends up in the scene's Panel. The "x" at the top is dropped, so
  // EditRovX keeps its initial text, and "FRONT" does not set the front colour, because keys are
  // case-sensitive.
  TSceneState expected;
  expected.Panel.EditRovZ = "1";
  expected.More.push_back({});
  expected.More[0].Look.Name = "b";
  EXPECT_EQ(file.Scene(), expected);
  const std::vector<std::string> warnings = {
      "\"a.veltrane\": the key \"x\" is ignored: in version 2 it belongs to a surface of "
      "\"surfaces\"",
      "\"a.veltrane\": surface 2 of \"surfaces\": the unknown key \"colour\" is ignored",
      "\"a.veltrane\": surface 2 of \"surfaces\": the unknown key \"FRONT\" is ignored",
  };
  EXPECT_EQ(file.Warnings, warnings);
}

std::string SceneFileWith(const std::string& Surfaces) {
  return R"({"format": "veltrane-panel", "version": 2, "surfaces": )" + Surfaces + "}";
}

// An array of the same surface repeated: Surfaces(2, "{}") gives "[{}, {}]".
std::string Surfaces(int Count, const std::string& Each) {
  std::string text = "[";
  for (int k = 0; k < Count; ++k)
    text += (k == 0 ? "" : ", ") + Each;
  return text + "]";
}

TEST(SceneFile, ABadSceneIsRefusedWithTheSurfacesPlace) {
  // Empty surfaces placed before the bad one show that the message counts to the right surface,
  // from 1. In the last case a grid of R x C counts as (R + 1) * (C + 1) facets: 1000x999 makes
  // 1001 * 1000 = 1,001,000, twice that is 2,002,000 and too many, while two grids of 999x999 make
  // exactly 2,000,000 and pass below.
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Message;  // after the quoted file name
  } cases[] = {
      {"no surfaces", R"({"format": "veltrane-panel", "version": 2})",
       "version 2 needs \"surfaces\", and it has none"},
      {"surfaces not an array", SceneFileWith("{}"),
       "\"surfaces\" holds an object, not an array of 1 to 8 surfaces"},
      {"no surface", SceneFileWith("[]"),
       "\"surfaces\" holds an array of 0 surfaces, not an array of 1 to 8 surfaces"},
      {"nine surfaces", SceneFileWith(Surfaces(9, "{}")),
       "\"surfaces\" holds an array of 9 surfaces, not an array of 1 to 8 surfaces"},
      {"a surface not an object", SceneFileWith(R"([{}, "sphere"])"),
       "surface 2 of \"surfaces\": it is the text \"sphere\", not an object"},
      {"a grid of 0", SceneFileWith(R"([{"grid": "0x20"}])"),
       "surface 1 of \"surfaces\": \"grid\" is \"0x20\", not rows x columns written RxC, each "
       "from 1 to 2000"},
      {"a grid of 2001", SceneFileWith(R"([{}, {"grid": "80x2001"}])"),
       "surface 2 of \"surfaces\": \"grid\" is \"80x2001\""},
      {"a grid without its cross", SceneFileWith(R"([{"grid": "80"}])"),
       "surface 1 of \"surfaces\": \"grid\" is \"80\""},
      {"a grid as numbers", SceneFileWith(R"([{"grid": [80, 20]}])"),
       "surface 1 of \"surfaces\": \"grid\" holds an array, not a text in quotes"},
      {"a colour by name", SceneFileWith(R"([{"front": "red"}])"),
       "surface 1 of \"surfaces\": \"front\" is \"red\", not a colour written #rrggbb"},
      {"a colour of three digits", SceneFileWith(R"([{}, {}, {"back": "#fff"}])"),
       "surface 3 of \"surfaces\": \"back\" is \"#fff\", not a colour written #rrggbb"},
      {"a colour not hexadecimal", SceneFileWith(R"([{"back": "#ffgg00"}])"),
       "surface 1 of \"surfaces\": \"back\" is \"#ffgg00\""},
      {"shown as a text", SceneFileWith(R"([{"shown": "yes"}])"),
       "surface 1 of \"surfaces\": \"shown\" holds the text \"yes\", not true or false"},
      {"a formula as a number", SceneFileWith(R"([{}, {"z": 1}])"),
       "surface 2 of \"surfaces\": \"z\" holds the number 1, not a text in quotes"},
      {"a key twice in a surface", SceneFileWith(R"([{}, {"x": "r", "x": "s"}])"),
       "surface 2 of \"surfaces\": the key \"x\" is given twice"},
      {"too many facets", SceneFileWith(Surfaces(2, R"({"grid": "1000x999"})")),
       "the surfaces' grids make up to 2,002,000 facets, more than the 2,000,000 a scene holds"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    try {
      ParsePanelFile(testCase.Bytes, "bad.veltrane");
      ADD_FAILURE() << "not refused";
    } catch (const EPanelFileError& error) {
      const std::string expected = std::string("\"bad.veltrane\": ") + testCase.Message;
      // As with the panel files, only the start is compared, so a case may give a shortened
      // message.
      EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected) << error.what();
    }
  }
  // Just within the limit: 2,000,000 facets in all.
  EXPECT_NO_THROW(ParsePanelFile(SceneFileWith(Surfaces(2, R"({"grid": "999x999"})")), "a"));
}

TEST(SceneFile, ASceneAFileCannotHoldIsNotWritten) {
  TSceneState nine;
  // Eight more surfaces besides the first one make nine, one above the limit.
  nine.More.resize(8);
  EXPECT_THROW(FormatPanelFile(nine, ""), EPanelFileError);
  TSceneState wide;
  // By the facet rule this grid makes only 2002 * 2 = 4004 facets, so it is the range of the rows
  // that refuses it.
  wide.FirstLook.Grid = {2001, 1};
  EXPECT_THROW(FormatPanelFile(wide, ""), EPanelFileError);
  TSceneState large;
  // Both numbers are within their range here, but 2001 * 2001 = 4,004,001 facets are above the
  // limit for a scene.
  large.FirstLook.Grid = {2000, 2000};
  EXPECT_THROW(FormatPanelFile(large, ""), EPanelFileError);
}

}  // namespace
}  // namespace veltrane
