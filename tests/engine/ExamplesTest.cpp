// The example panels in examples/: each is a panel file read without a
// warning, has a title, and draws its surface with no evaluator message.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "PictureChecks.h"
#include "engine/Constants.h"
#include "engine/Plotter.h"
#include "engine/ReadPanel.h"
#include "output/FeedbackText.h"
#include "panel/PanelFile.h"

namespace veltrane {
namespace {

namespace fs = std::filesystem;

TEST(Examples, EachDrawsItsSurfaceWithoutAMessage) {
  std::set<std::string> titles;
  for (const auto& entry : fs::directory_iterator(VELTRANE_EXAMPLES_DIR)) {
    if (entry.path().extension() != kPanelFileExtension) continue;
    SCOPED_TRACE(entry.path().filename().string());
    TPanelFile file = ReadPanelFile(entry.path().string());
    EXPECT_TRUE(file.Warnings.empty());
    EXPECT_FALSE(file.Title.empty());
    EXPECT_TRUE(titles.insert(file.Title).second) << "a second " << file.Title;
    TPlotter plotter;
    TNullHost host;
    if (!file.FieldsGiven.contains("y2")) SetY2(file.Panel, plotter.Draw3D, kViewSize, kViewSize);
    ASSERT_NO_THROW(plotter.Plocha(file.Panel, host));
    for (const TFormulaTrouble& trouble : plotter.Feedback())
      EXPECT_EQ(trouble.Points, 0) << FeedbackText(trouble);
    // More than the axis strip: the surface stands in the picture.
    EXPECT_GT(plotter.Stats().Facets, 1000);
    EXPECT_GT(600 * 600 - testing::CountPixels(plotter.Draw3D, testing::kBackground), 20000);
  }
  EXPECT_GE(titles.size(), 12u);
}

// The scene examples: every surface shown draws, in both occlusions,
// without a message.
TEST(Examples, EachSceneDrawsEverySurfaceWithoutAMessage) {
  int scenes = 0;
  for (const auto& entry : fs::directory_iterator(VELTRANE_EXAMPLES_DIR)) {
    if (entry.path().extension() != kPanelFileExtension) continue;
    TPanelFile file = ReadPanelFile(entry.path().string());
    if (file.More.empty()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++scenes;
    TPlotter plotter;
    TNullHost host;
    if (!file.FieldsGiven.contains("y2")) SetY2(file.Panel, plotter.Draw3D, kViewSize, kViewSize);
    for (const TOcclusion occlusion : {TOcclusion::Painter, TOcclusion::Exact}) {
      plotter.Occlusion = occlusion;
      ASSERT_NO_THROW(plotter.PlochaOfScene(file.Scene(), host));
      ASSERT_EQ(plotter.SurfaceFeedback().size(), 1 + file.More.size());
      for (const TFormulaFeedback& feedback : plotter.SurfaceFeedback())
        for (const TFormulaTrouble& trouble : feedback)
          EXPECT_EQ(trouble.Points, 0) << FeedbackText(trouble);
      EXPECT_GT(plotter.Stats().Facets, 21 + 1000 * static_cast<int>(file.More.size()));
    }
  }
  EXPECT_GE(scenes, 4);
}

}  // namespace
}  // namespace veltrane
