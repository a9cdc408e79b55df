// A panel file of a scene in the desktop program: the picture is the
// scene's, Save As writes the whole scene back, and undoing
// the opening gives back the panel alone and its picture.
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/PanelSnapshot.h"
#include "output/PictureExport.h"
#include "panel/PanelFile.h"

using namespace veltrane;

namespace {

const QString kScenePath = QString(VELTRANE_EXAMPLES_DIR) + "/sphere-and-plane.veltrane";

// The scene's own parts: the looks and the surfaces after the first.
bool SameSurfaces(const TSceneState& A, const TSceneState& B) {
  return A.FirstLook == B.FirstLook && A.More == B.More;
}

std::vector<uint8_t> ScenePicture(const TPanelFile& File) {
  TPictureRequest request;
  request.Occlusion = File.Occlusion;
  const TOwnedBgrImage picture = RenderPictureImage(File.Scene(), request);
  return {picture.Bits.begin(), picture.Bits.end()};
}

}  // namespace

class SceneFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void aSceneIsDrawnAndSavedWhole();
  void undoingTheOpeningGivesBackThePanelAlone();
};

void SceneFilesTest::aSceneIsDrawnAndSavedWhole() {
  TDesktopFixture desktop;
  const TPanelFile file = ReadPanelFile(kScenePath.toStdString());
  QVERIFY(file.More.size() >= 1);
  QVERIFY(desktop.Files.OpenFile(kScenePath));
  QVERIFY(SameSurfaces(desktop.Fixture.Panel().SceneState(), file.Scene()));
  QVERIFY(RasterRows(desktop.Fixture.Plotter().Draw3D) == ScenePicture(file));

  QTemporaryDir dir;
  desktop.Answer = dir.filePath("copy.veltrane");
  QVERIFY(desktop.Files.SaveAs());
  const TPanelFile saved = ReadPanelFile(desktop.Answer.toStdString());
  QVERIFY(SameSurfaces(saved.Scene(), file.Scene()));
  QVERIFY(SameTexts(saved.Panel, desktop.Fixture.Panel().PanelState()));
  QCOMPARE(saved.Occlusion, file.Occlusion);
  QCOMPARE(saved.Title, file.Title);
  QVERIFY(desktop.Fixture.Errors.isEmpty());
}

void SceneFilesTest::undoingTheOpeningGivesBackThePanelAlone() {
  TDesktopFixture desktop;
  desktop.Fixture.Panel().Plocha();
  const std::vector<uint8_t> before = RasterRows(desktop.Fixture.Plotter().Draw3D);
  QVERIFY(desktop.Files.OpenFile(kScenePath));
  desktop.History.Undo();
  QVERIFY(desktop.Fixture.Panel().SceneState().IsPanelAlone());
  QVERIFY(RasterRows(desktop.Fixture.Plotter().Draw3D) == before);
  desktop.History.Redo();
  QVERIFY(SameSurfaces(desktop.Fixture.Panel().SceneState(),
                       ReadPanelFile(kScenePath.toStdString()).Scene()));
}

VELTRANE_GUI_TEST(SceneFilesTest)
#include "SceneFilesTest.moc"
