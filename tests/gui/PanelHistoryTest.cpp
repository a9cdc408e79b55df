// Undo and Redo over the panel: a drag is one step, and undoing gives back
// the texts and the picture bit for bit; typed texts are a step of their
// own; an opened example is one step, occlusion included; the Animate t
// window's slider follows the t an undo gives back.
#include <QCoreApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QUndoStack>
#include <string>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/AnimateWindow.h"

using namespace veltrane;

namespace {

// The raster's bytes as they stand.
std::string PictureBytes(TPanelFixture& Fixture) {
  const TDraw3D& raster = Fixture.Plotter().Draw3D;
  return {reinterpret_cast<const char*>(raster.Bits()),
          static_cast<size_t>(raster.BytesPerLine()) * static_cast<size_t>(raster.Height())};
}

// A drag by the mouse on the picture, a pass of the event loop after each
// move, as the user's hand gives them.
void DragOnPicture(QWidget* Image, QPoint Motion, int Moves) {
  QPoint position(300, 300);
  QTest::mousePress(Image, Qt::LeftButton, {}, position);
  for (int i = 0; i < Moves; ++i) {
    position += Motion;
    QTest::mouseMove(Image, position);
    QCoreApplication::processEvents();
  }
  QTest::mouseRelease(Image, Qt::LeftButton, {}, position);
  QCoreApplication::processEvents();
}

}  // namespace

class PanelHistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void aDragIsOneStepAndUndoGivesBackTextsAndPicture();
  void typedTextsAreUndoneFirst();
  void anOpenedExampleIsOneStep();
  void theAnimateWindowsSliderFollowsAnUndoneT();
};

void PanelHistoryTest::aDragIsOneStepAndUndoGivesBackTextsAndPicture() {
  TDesktopFixture desktop;
  TPanelFixture& fixture = desktop.Fixture;
  fixture.Panel().Plocha();
  const TPanelSnapshot before = SnapshotOf(fixture.Panel());
  const std::string beforePicture = PictureBytes(fixture);
  QCOMPARE(desktop.History.Stack().count(), 0);

  fixture.ClearLog();
  DragOnPicture(fixture.View().Image(), QPoint(6, 4), 8);
  QVERIFY(fixture.Handlers().size() > 1);  // the drag rendered on its way
  QCOMPARE(desktop.History.Stack().count(), 1);
  const TPanelSnapshot after = SnapshotOf(fixture.Panel());
  const std::string afterPicture = PictureBytes(fixture);
  QVERIFY(!(after == before));
  QVERIFY(afterPicture != beforePicture);

  desktop.History.UndoAction()->trigger();
  QVERIFY(SnapshotOf(fixture.Panel()) == before);
  QVERIFY(PictureBytes(fixture) == beforePicture);
  QVERIFY(!desktop.History.UndoAction()->isEnabled());

  desktop.History.RedoAction()->trigger();
  QVERIFY(SnapshotOf(fixture.Panel()) == after);
  QVERIFY(PictureBytes(fixture) == afterPicture);
  QCOMPARE(desktop.History.Stack().count(), 1);
}

void PanelHistoryTest::typedTextsAreUndoneFirst() {
  TDesktopFixture desktop;
  TPanelFixture& fixture = desktop.Fixture;
  fixture.Control<QLineEdit>("EditRovZ")->setText("r");
  fixture.Panel().Plocha();
  fixture.Control<QLineEdit>("EditRovZ")->setText("s");  // typed, not drawn
  desktop.History.Undo();
  QCOMPARE(fixture.Control<QLineEdit>("EditRovZ")->text(), QString("r"));
  desktop.History.Undo();
  QCOMPARE(fixture.Control<QLineEdit>("EditRovZ")->text(), QString("2*sin(s)"));
  desktop.History.Redo();
  desktop.History.Redo();
  QCOMPARE(fixture.Control<QLineEdit>("EditRovZ")->text(), QString("s"));
  QVERIFY(fixture.Errors.isEmpty());
}

void PanelHistoryTest::anOpenedExampleIsOneStep() {
  TDesktopFixture desktop;
  TPanelFixture& fixture = desktop.Fixture;
  fixture.Panel().SetOcclusion(TOcclusion::Exact);
  fixture.Panel().Plocha();
  const TPanelSnapshot before = SnapshotOf(fixture.Panel());
  const int steps = desktop.History.Stack().count();
  QVERIFY(desktop.Files.OpenFile(QString(VELTRANE_EXAMPLES_DIR) + "/torus.veltrane",
                                 /*AsExample=*/true));
  QCOMPARE(desktop.History.Stack().count(), steps + 1);
  QCOMPARE(fixture.Panel().Occlusion(), TOcclusion::Painter);
  desktop.History.Undo();
  QVERIFY(SnapshotOf(fixture.Panel()) == before);
  QCOMPARE(fixture.Plotter().Occlusion, TOcclusion::Exact);
}

void PanelHistoryTest::theAnimateWindowsSliderFollowsAnUndoneT() {
  TDesktopFixture desktop;
  desktop.Files.ShowAnimateWindow();
  auto* slider = desktop.Files.AnimateWindow()->findChild<QSlider*>("Slider");
  slider->setValue(40);
  QTRY_COMPARE(desktop.Fixture.Panel().PanelState().T, std::string("0.4"));
  desktop.History.Undo();
  QCOMPARE(desktop.Fixture.Panel().PanelState().T, std::string("0"));
  QCOMPARE(slider->value(), 0);
  desktop.History.Redo();
  QCOMPARE(slider->value(), 40);
}

VELTRANE_GUI_TEST(PanelHistoryTest)
#include "PanelHistoryTest.moc"
