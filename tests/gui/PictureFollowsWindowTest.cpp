// "Picture follows window" in the View menu. Off, as at the start, resizing
// the view moves nothing; on, the picture is the client area's size, its top
// edge derived for that size, and a picture on show is drawn again, equal to
// the one veltrane-render makes at that size; off again, the view's own size
// comes back.
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/PictureFollowsWindow.h"
#include "output/PictureExport.h"

using namespace veltrane;

namespace {

std::vector<uint8_t> RenderedRows(const TPanelState& Panel, int32_t Width, int32_t Height) {
  TPictureRequest request;
  request.Width = Width;
  request.Height = Height;
  const TOwnedBgrImage picture = RenderPictureImage(Panel, request);
  return {picture.Bits.begin(), picture.Bits.end()};
}

QSize RasterSize(TDesktopFixture& Desktop) {
  const TDraw3D& raster = Desktop.Fixture.Plotter().Draw3D;
  return {raster.Width(), raster.Height()};
}

}  // namespace

class PictureFollowsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void resizingMovesNothingWhileOff();
  void thePictureIsTheClientAreaWhileOn_data();
  void thePictureIsTheClientAreaWhileOn();
  void offBringsBackTheViewsOwnSize();
  void aWindowThatFitsItsScreenStaysAsItIs();
  void aWindowTooLargeForItsScreenIsMadeToFit();
};

void PictureFollowsWindowTest::resizingMovesNothingWhileOff() {
  TDesktopFixture desktop;
  TViewWindow& view = desktop.Fixture.View();
  QVERIFY(!desktop.Menus.PictureFollowsWindow()->Action()->isChecked());
  desktop.Fixture.Panel().Plocha();
  const std::vector<uint8_t> before = RasterRows(desktop.Fixture.Plotter().Draw3D);
  view.SetClientSize(800, 500);
  QCoreApplication::processEvents();
  QCOMPARE(view.ClientWidth(), 800);
  QCOMPARE(view.ImageSize(), QSize(600, 600));
  QCOMPARE(RasterSize(desktop), QSize(600, 600));
  QVERIFY(RasterRows(desktop.Fixture.Plotter().Draw3D) == before);
  QCOMPARE(desktop.Fixture.Control<QLineEdit>("EditY2")->text(), QString("10"));
}

void PictureFollowsWindowTest::thePictureIsTheClientAreaWhileOn_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<QString>("y2");
  QTest::newRow("wider") << 800 << 500 << "2.50";
  QTest::newRow("taller") << 400 << 700 << "25.00";
  QTest::newRow("small") << 120 << 90 << "5.00";
}

// The window is resized before and after the item is turned on: either way
// the picture follows it, drawn once per pass of the event loop.
void PictureFollowsWindowTest::thePictureIsTheClientAreaWhileOn() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(QString, y2);
  TDesktopFixture desktop;
  TViewWindow& view = desktop.Fixture.View();
  desktop.Fixture.Panel().Plocha();
  view.SetClientSize(700, 650);
  desktop.Menus.PictureFollowsWindow()->Action()->setChecked(true);
  QTRY_COMPARE(RasterSize(desktop), QSize(700, 650));
  view.SetClientSize(width, height);
  QTRY_COMPARE(RasterSize(desktop), QSize(width, height));
  QCOMPARE(view.ImageSize(), QSize(width, height));
  QCOMPARE(desktop.Fixture.Control<QLineEdit>("EditY2")->text(), y2);
  const TPanelState panel = desktop.Fixture.Panel().PanelState();
  QVERIFY(RasterRows(desktop.Fixture.Plotter().Draw3D) == RenderedRows(panel, width, height));
}

void PictureFollowsWindowTest::offBringsBackTheViewsOwnSize() {
  TDesktopFixture desktop;
  TViewWindow& view = desktop.Fixture.View();
  QAction* follow = desktop.Menus.PictureFollowsWindow()->Action();
  follow->setChecked(true);
  view.SetClientSize(800, 500);
  QTRY_COMPARE(RasterSize(desktop), QSize(800, 500));
  // Nothing was on show, so nothing is drawn: the picture stays blank.
  QVERIFY(!desktop.Fixture.Handlers().contains("Plocha"));
  follow->setChecked(false);
  QTRY_COMPARE(RasterSize(desktop), QSize(600, 600));
  QCOMPARE(view.ImageSize(), QSize(600, 600));
  view.SetClientSize(900, 900);
  QCoreApplication::processEvents();
  QCOMPARE(RasterSize(desktop), QSize(600, 600));
}

void PictureFollowsWindowTest::aWindowThatFitsItsScreenStaysAsItIs() {
  TDesktopFixture desktop;
  TViewWindow& view = desktop.Fixture.View();
  desktop.Menus.PictureFollowsWindow()->FitOnScreen();
  QCoreApplication::processEvents();
  QVERIFY(!desktop.Menus.PictureFollowsWindow()->Action()->isChecked());
  QCOMPARE(view.ClientWidth(), 600);
  QCOMPARE(RasterSize(desktop), QSize(600, 600));
}

// A screen of 700 x 500 free pixels: the window keeps its width and loses
// height, and the picture follows it.
void PictureFollowsWindowTest::aWindowTooLargeForItsScreenIsMadeToFit() {
  TDesktopFixture desktop;
  TViewWindow& view = desktop.Fixture.View();
  desktop.Menus.PictureFollowsWindow()->FitInto(QSize(700, 500));
  QVERIFY(desktop.Menus.PictureFollowsWindow()->Action()->isChecked());
  QTRY_COMPARE(view.frameGeometry().height(), 500);
  QCOMPARE(view.ClientWidth(), 600);
  QTRY_COMPARE(RasterSize(desktop), QSize(600, view.ClientHeight()));
}

VELTRANE_GUI_TEST(PictureFollowsWindowTest)
#include "PictureFollowsWindowTest.moc"
