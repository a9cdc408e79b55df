// The Animate t window's "Export animation…": the file dialog driven as a
// user drives it, the animated PNG's frames against single renderings of
// the panel at the window's ends at the view's size, the picture on screen
// left as it is, and a rendering's fault shown with the file's name and the
// frame's t, with nothing written.
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/AnimateWindow.h"
#include "gui/PanelFileActions.h"
#include "output/PictureExport.h"
#include "support/PngFrames.h"

using namespace veltrane;

namespace {

struct TExportFixture {
  TExportFixture() : Actions(Fixture.Panel(), {}, {}) {
    Actions.ShowAnimateWindow();
    Window = Actions.AnimateWindow();
  }
  template <typename TWidget>
  TWidget* Child(const char* Name) {
    return Window->findChild<TWidget*>(Name);
  }
  // The ends typed and taken, the formula z, and the frames and their time.
  void Set(const QString& Start, const QString& End, const char* Z, int Frames, int Ms) {
    Child<QLineEdit>("StartEdit")->setText(Start);
    Child<QLineEdit>("EndEdit")->setText(End);
    Fixture.Control<QLineEdit>("EditRovZ")->setText(Z);
    Child<QSpinBox>("FramesSpin")->setValue(Frames);
    Child<QSpinBox>("FrameMsSpin")->setValue(Ms);
  }
  // Presses the button and answers the file dialog with Path, as typed.
  void ExportAnswering(const QString& Path) {
    QTimer::singleShot(0, [Path, this] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      DialogShown = dialog != nullptr;
      if (dialog == nullptr) return;
      DialogTitle = dialog->windowTitle();
      dialog->selectFile(Path);
      static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
    QTest::mouseClick(Child<QPushButton>("ExportButton"), Qt::LeftButton);
  }

  TPanelFixture Fixture;
  TPanelFileActions Actions;
  TAnimateWindow* Window = nullptr;
  bool DialogShown = false;
  QString DialogTitle;
};

std::string ReadWholeFile(const QString& Path) {
  std::ifstream in(Path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> PackedRows(const TDraw3D& Draw3D) {
  std::vector<uint8_t> packed;
  for (int32_t y = 0; y < Draw3D.Height(); ++y) {
    const uint8_t* row = Draw3D.Bits() + static_cast<size_t>(y) * Draw3D.BytesPerLine();
    packed.insert(packed.end(), row, row + 3 * static_cast<size_t>(Draw3D.Width()));
  }
  return packed;
}

// The picture a fresh plotter of the view's size renders for Panel at T.
std::vector<uint8_t> SingleRendering(TPanelState Panel, const std::string& T) {
  Panel.T = T;
  TPlotter fresh;
  TNullHost host;
  fresh.Plocha(Panel, host);
  return PackedRows(fresh.Draw3D);
}

}  // namespace

class AnimationExportTest : public QObject {
  Q_OBJECT

 private slots:
  void theRowStartsAsPlaySweeps();
  void exportWritesTheSweepAsAnAnimatedPng();
  void aFaultNamesTheFileAndTheFrameAndWritesNothing();
  void cancellingWritesNothing();
  void aSceneIsExportedWhole();
};

void AnimationExportTest::theRowStartsAsPlaySweeps() {
  TExportFixture f;
  QCOMPARE(f.Child<QSpinBox>("FramesSpin")->value(), TAnimateWindow::kSteps + 1);
  QCOMPARE(f.Child<QSpinBox>("FrameMsSpin")->value(), TAnimateWindow::kStepMilliseconds);
  QCOMPARE(f.Child<QSpinBox>("FrameMsSpin")->minimum(), 10);
  QCOMPARE(f.Child<QSpinBox>("FrameMsSpin")->maximum(), 10000);
  QCOMPARE(f.Child<QPushButton>("ExportButton")->text(), QString("Export animation\u2026"));
}

void AnimationExportTest::exportWritesTheSweepAsAnAnimatedPng() {
  TExportFixture f;
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  f.Set("-1", "1", "2*sin(s)+t*2", 3, 250);
  const std::vector<uint8_t> onScreen = PackedRows(f.Fixture.Plotter().Draw3D);
  f.Fixture.ClearLog();

  // A name without the extension gets it.
  f.ExportAnswering(folder.filePath("sweep"));

  QVERIFY(f.DialogShown);
  QCOMPARE(f.DialogTitle, QString("Export animation"));
  const QString path = folder.filePath("sweep.png");
  const testing::TApngFile file = testing::ReadApng(ReadWholeFile(path));
  const QSize view = f.Fixture.View().Image()->Picture().size();
  QCOMPARE(QSize(file.Width, file.Height), view);
  QCOMPARE(file.Frames.size(), size_t{3});
  QCOMPARE(file.Plays, 0u);
  for (const testing::TApngFrame& frame : file.Frames) {
    QCOMPARE(frame.DelayNumerator, uint16_t{250});
    QCOMPARE(frame.DelayDenominator, uint16_t{1000});
  }
  const TPanelState panel = f.Fixture.Panel().PanelState();
  QVERIFY(file.Frames[0].Bgr == SingleRendering(panel, "-1"));
  QVERIFY(file.Frames[1].Bgr == SingleRendering(panel, "0"));
  QVERIFY(file.Frames[2].Bgr == SingleRendering(panel, "1"));
  QCOMPARE(f.Child<QLabel>("ExportStatus")->text(),
           QString("3 frames of 600 \u00d7 600 pixels written to sweep.png."));
  QCOMPARE(f.Child<QLabel>("ExportStatus")->toolTip(), path);
  // The panel's own renderings, its t and the picture on screen stay.
  QCOMPARE(f.Fixture.Handlers(), QStringList{});
  QCOMPARE(f.Fixture.Panel().PanelState().T, std::string("0"));
  QVERIFY(PackedRows(f.Fixture.Plotter().Draw3D) == onScreen);
  QCOMPARE(f.Fixture.Errors, QStringList{});
}

// Each frame is the whole scene at its t, the first surface's formula moving
// with t, and each equals a scene drawn alone: no frame keeps anything of the
// one before it.
void AnimationExportTest::aSceneIsExportedWhole() {
  TExportFixture f;
  QVERIFY(f.Actions.OpenFile(QString(VELTRANE_EXAMPLES_DIR) + "/sphere-and-plane.veltrane"));
  QTemporaryDir folder;
  f.Set("0", "2", "6*sin(s)+t", 2, 100);
  const QString path = folder.filePath("scene.png");
  f.ExportAnswering(path);
  const testing::TApngFile file = testing::ReadApng(ReadWholeFile(path));
  QCOMPARE(file.Frames.size(), size_t{2});
  TSceneState scene = f.Fixture.Panel().SceneState();
  QVERIFY(!scene.IsPanelAlone());
  TPictureRequest request;
  request.Occlusion = f.Fixture.Panel().Occlusion();
  for (const auto& [frame, t] : {std::pair{0, "0"}, std::pair{1, "2"}}) {
    scene.Panel.T = t;
    const TOwnedBgrImage picture = RenderPictureImage(scene, request);
    QVERIFY(file.Frames[frame].Bgr ==
            std::vector<uint8_t>(picture.Bits.begin(), picture.Bits.end()));
  }
  QCOMPARE(f.Fixture.Errors, QStringList{});
}

// At t = 0 the surface renders; at t = 0.5, exp(500*r) overflows.
void AnimationExportTest::aFaultNamesTheFileAndTheFrameAndWritesNothing() {
  TExportFixture f;
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  f.Set("0", "1", "exp(t*1000*r)", 3, 100);
  const QString path = folder.filePath("fault.png");
  f.ExportAnswering(path);
  QVERIFY(f.DialogShown);
  QCOMPARE(f.Fixture.Errors,
           QStringList{QString("The animation was not saved to \"%1\": frame 2, t = 0.5: "
                               "Floating point overflow")
                           .arg(path)});
  QVERIFY(QDir(folder.path()).isEmpty());
  QCOMPARE(f.Child<QLabel>("ExportStatus")->text(), QString());
}

// Cancel in the progress dialog, pressed once the first frame is rendered.
void AnimationExportTest::cancellingWritesNothing() {
  TExportFixture f;
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  f.Set("0", "1", "2*sin(s)+t*2", 50, 100);
  bool cancelled = false;
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    auto* progress = f.Window->findChild<QProgressDialog*>();
    if (progress == nullptr || progress->value() < 1) return;
    progress->cancel();
    cancelled = true;
    cancel.stop();
  });
  cancel.start(0);
  f.ExportAnswering(folder.filePath("cancelled.png"));
  QVERIFY(f.DialogShown);
  QVERIFY(cancelled);
  QVERIFY(QDir(folder.path()).isEmpty());
  QCOMPARE(f.Child<QLabel>("ExportStatus")->text(),
           QString("Export cancelled: nothing was written."));
  QCOMPARE(f.Fixture.Errors, QStringList{});
}

VELTRANE_GUI_TEST(AnimationExportTest)
#include "AnimationExportTest.moc"
