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
  std::set<std::string> Titles;
  for (const auto& Entry : fs::directory_iterator(VELTRANE_EXAMPLES_DIR)) {
    if (Entry.path().extension() != kPanelFileExtension) continue;
    SCOPED_TRACE(Entry.path().filename().string());
    TPanelFile File = ReadPanelFile(Entry.path().string());
    EXPECT_TRUE(File.Warnings.empty());
    EXPECT_FALSE(File.Title.empty());
    EXPECT_TRUE(Titles.insert(File.Title).second) << "a second " << File.Title;
    TPlotter Plotter;
    TNullHost Host;
    if (!File.FieldsGiven.contains("y2")) SetY2(File.Panel, Plotter.Draw3D, kViewSize, kViewSize);
    ASSERT_NO_THROW(Plotter.Plocha(File.Panel, Host));
    for (const TFormulaTrouble& Trouble : Plotter.Feedback())
      EXPECT_EQ(Trouble.Points, 0) << FeedbackText(Trouble);
    // More than the axis strip: the surface stands in the picture.
    EXPECT_GT(Plotter.Stats().Facets, 1000);
    EXPECT_GT(600 * 600 - testing::CountPixels(Plotter.Draw3D, testing::kBackground), 20000);
  }
  EXPECT_GE(Titles.size(), 12u);
}

}  // namespace
}  // namespace veltrane
