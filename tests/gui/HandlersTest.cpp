// The panel's other events and how errors and closing behave.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/AngleSpinBox.h"

using namespace veltrane;

namespace {

// A name that matches no QLineEdit of the panel gives null, and the callers use the result
// unchecked.
QLineEdit* Edit(TPanelFixture& Fixture, const char* Name) {
  return Fixture.Control<QLineEdit>(Name);
}

// The raster's pixel as red, green, blue.
QRgb RasterPixel(TPanelFixture& Fixture, int X, int Y) {
  // A pixel takes three bytes with blue first, so x = 310 starts at byte 930 of its row and red is
  // the third byte.
  const uint8_t* p = Fixture.Plotter().Draw3D.ScanLine(Y) + 3 * X;
  return qRgb(p[2], p[1], p[0]);
}

}  // namespace

// Each slot builds its own TPanelFixture, so no panel text, log or recorded error passes from one
// test or data row to the next. Qt Test runs a slot once for each row of the _data slot that bears
// its name.
class HandlersTest : public QObject {
  Q_OBJECT

 private slots:
  void leavingAWorldWindowFieldRunsSetY2_data();
  void leavingAWorldWindowFieldRunsSetY2();
  void setY2UsesTheViewWindowsClientSize();
  void clickOnStartRunsSetY2First();
  void errorIsShownAndTheProgramGoesOn_data();
  void errorIsShownAndTheProgramGoesOn();
  void defaultErrorDisplayIsAModalBoxWithOk();
  void startRepaintsOnScreenBeforeThePause();
  void imageShowsTheRenderersOwnBuffer();
  void exitHidesTheViewThenEndsWithZero();
  void closingThePanelOnlyHidesIt();
  void closingTheViewEndsTheProgram();
};

void HandlersTest::leavingAWorldWindowFieldRunsSetY2_data() {
  QTest::addColumn<bool>("runsSetY2");
  for (const char* name : {"EditX1", "EditX2", "EditY1"})
    QTest::newRow(name) << true;
  for (const char* name : {"EditR1", "EditR2", "EditS1", "EditS2", "EditRovX", "EditRovY",
                           "EditRovZ", "EditD", "EditAlfaLight", "EditBetaLight"}) {
    QTest::newRow(name) << false;
  }
}

// The row's tag is the name of the field to leave. With x from 0 to 1, y from 0 and a square
// picture, SetY2 gives 0 + (1 - 0) = 1.00. Where it does not run, EditY2 keeps its starting text,
// "10".
void HandlersTest::leavingAWorldWindowFieldRunsSetY2() {
  QFETCH(bool, runsSetY2);
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  Edit(fixture, "EditX1")->setText("0");
  Edit(fixture, "EditX2")->setText("1");
  Edit(fixture, "EditY1")->setText("0");
  QLineEdit* field = Edit(fixture, QTest::currentDataTag());
  field->setFocus(Qt::TabFocusReason);

  QTest::keyClick(field, Qt::Key_Tab);

  QCOMPARE(Edit(fixture, "EditY2")->text(), QString(runsSetY2 ? "1.00" : "10"));
  // The list holds one entry at most, so the setText calls above must not start a handler
  // themselves; losing the focus does.
  QCOMPARE(fixture.Handlers(), runsSetY2 ? QStringList{"SetY2"} : QStringList{});
  // Leaving by a click on another control counts as well.
  field->setFocus(Qt::TabFocusReason);
  fixture.ClearLog();
  QTest::mouseClick(Edit(fixture, "EditD"), Qt::LeftButton);
  QCOMPARE(fixture.Handlers().size(), runsSetY2 && field->objectName() != "EditD" ? 1 : 0);
}

void HandlersTest::setY2UsesTheViewWindowsClientSize() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  // The limits start at x from -10 to 10 and y from -10, so 800 by 600 gives -10 + 20 * 600 / 800
  // = 5.00.
  fixture.View().SetClientSize(800, 600);  // the window, with its menu and status bars
  QLineEdit* field = Edit(fixture, "EditX2");
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClick(field, Qt::Key_Tab);
  QCOMPARE(Edit(fixture, "EditY2")->text(), QString("5.00"));
  QCOMPARE(fixture.Plotter().Draw3D.YMax, 5.0);
}

// Equal x limits: SetY2 writes YMax = YMin, then the progressive rendering
// fails in setting the world window, after clearing the image.
void HandlersTest::clickOnStartRunsSetY2First() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  QLineEdit* field = Edit(fixture, "EditX1");
  // The field needs the focus before the click, since it is the click's taking it away that runs
  // SetY2 ahead of Sroubuj.
  field->setFocus(Qt::TabFocusReason);
  field->setText("10");

  QTest::mouseClick(fixture.Control("Start_Button"), Qt::LeftButton);

  QCOMPARE(fixture.Handlers(), (QStringList{"SetY2", "Sroubuj"}));
  QCOMPARE(Edit(fixture, "EditY2")->text(), QString("-10.00"));
  // The texts logged with the last run, Sroubuj, already hold what SetY2 wrote: -10 + 0 = -10.00.
  QCOMPARE(fixture.Runs().back().Panel.EditY2, std::string("-10.00"));
  QCOMPARE(fixture.Errors, QStringList{"Floating point division by zero"});
  QCOMPARE(RasterPixel(fixture, 0, 0), qRgb(255, 255, 230));
  QVERIFY(fixture.Sleeps.empty());
}

void HandlersTest::errorIsShownAndTheProgramGoesOn_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  // 1e39 is past the largest 32-bit float, about 3.4e38, though a double holds it; 1e400 below is
  // past the double's range too.
  QTest::newRow("limit too large") << "EditX1"
                                   << "1e39"
                                   << "Floating point overflow";
  QTest::newRow("equal x limits") << "EditX2"
                                  << "-10"
                                  << "Floating point division by zero";
  QTest::newRow("distance too large") << "EditD"
                                      << "1e400"
                                      << "Floating point overflow";
  // The null message means that any text will do, as long as it is not empty.
  QTest::newRow("grid that never ends") << "EditR2"
                                        << "-3.14" << QString();
}

void HandlersTest::errorIsShownAndTheProgramGoesOn() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, message);
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  // The starting text is kept so that the second rendering differs from the failed one only by the
  // good input and one more step of the angle.
  const QString good = Edit(fixture, field.toUtf8())->text();
  Edit(fixture, field.toUtf8())->setText(text);

  ChangeAngle(fixture);
  QCOMPARE(fixture.Errors.size(), 1);
  if (!message.isNull()) QCOMPARE(fixture.Errors.front(), message);
  QVERIFY(!fixture.Errors.front().isEmpty());

  // Still responsive: the next change with good input renders in full.
  Edit(fixture, field.toUtf8())->setText(good);
  ChangeAngle(fixture);
  QCOMPARE(fixture.Errors.size(), 1);
  // The failed run is logged too, because a handler is recorded with the texts it was given,
  // whether or not it then succeeds. SetY2 is absent, as setText moves no focus.
  QCOMPARE(fixture.Handlers(), (QStringList{"Plocha", "Plocha"}));
  QCOMPARE(fixture.Plotter().Stats().Facets, 1722);
}

void HandlersTest::defaultErrorDisplayIsAModalBoxWithOk() {
  TPanelFixture fixture(/*RealErrorBox=*/true);
  QVERIFY(fixture.ShowActive());
  Edit(fixture, "EditX1")->setText("1e39");
  QString shownText;
  QList<QAbstractButton*> buttons;
  bool modal = false;
  // The timer must be set before ChangeAngle, which blocks while the box is open; the box's own
  // event loop then fires it. A failed QVERIFY in here leaves only the lambda, and modal, still
  // false, fails the test afterwards.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box != nullptr);
    modal = box->isModal();
    shownText = box->text();
    // Only the list's size is read later, since the buttons belong to the box and may be gone with
    // it.
    buttons = box->buttons();
    box->button(QMessageBox::Ok)->click();
  });

  ChangeAngle(fixture);  // returns once the box is dismissed

  QVERIFY(modal);
  QCOMPARE(shownText, QString("Floating point overflow"));
  QCOMPARE(buttons.size(), 1);
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// The first strip is painted before the three-second pause begins: the
// image control has been painted by the time the handler sleeps, and once
// more for every later strip.
void HandlersTest::startRepaintsOnScreenBeforeThePause() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  QVERIFY(QTest::qWaitForWindowExposed(&fixture.View()));
  TPaintCounter paints;
  // The filter goes in after the window is exposed, so that the paint of its first showing is not
  // counted.
  fixture.View().Image()->installEventFilter(&paints);
  // -1 tells a handler that never slept from one that slept before any paint.
  int paintsAtPause = -1;
  fixture.OnSleep = [&] { paintsAtPause = paints.Paints; };

  QTest::mouseClick(fixture.Control("Start_Button"), Qt::LeftButton);

  QCOMPARE(fixture.Sleeps, std::vector<int>{3000});
  QCOMPARE(paintsAtPause, 1);
  QCOMPARE(fixture.Plotter().Stats().Repaints, 81);
  // The control's paint events equal the renderer's own count of repaints, 1 before the pause and
  // 80 after it, so none was merged with another or put off.
  QCOMPARE(paints.Paints, 81);
  QVERIFY(fixture.Errors.isEmpty());
}

void HandlersTest::imageShowsTheRenderersOwnBuffer() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  ChangeAngle(fixture);
  const QImage picture = fixture.View().Image()->Picture();
  // Equal addresses prove that no copy was made. constBits is needed, as bits() would detach a
  // shared QImage and give a new address.
  QCOMPARE(picture.constBits(), fixture.Plotter().Draw3D.Bits());
  QCOMPARE(picture.format(), QImage::Format_BGR888);
  QCOMPARE(picture.size(), QSize(600, 600));

  const QImage shown = fixture.View().Image()->grab().toImage();
  for (const QPoint p : {QPoint(0, 0), QPoint(300, 300), QPoint(599, 599), QPoint(310, 250)}) {
    // QColor drops the alpha of the grabbed pixel, so only red, green and blue are compared. The
    // two opposite corners would show a shift or a scaling.
    QCOMPARE(QColor(shown.pixel(p)), QColor(RasterPixel(fixture, p.x(), p.y())));
  }
}

void HandlersTest::exitHidesTheViewThenEndsWithZero() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  QTest::mouseClick(fixture.Control("Exit_Button"), Qt::LeftButton);
  QCOMPARE(fixture.EndStatus, std::optional<int>(0));
  // ViewVisibleAtEnd starts as true, so this holds only if the end hook ran and found the view
  // already hidden.
  QVERIFY(!fixture.ViewVisibleAtEnd);
}

void HandlersTest::closingThePanelOnlyHidesIt() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  // Qt decides within the close whether it ends the program, and says so
  // with lastWindowClosed while its event loop runs: the loop ends right
  // after the close, and the signal tells what Qt decided.
  QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
  QTimer::singleShot(0, [&] {
    fixture.Panel().close();
    QApplication::exit(7);
  });
  // 7 is the code of the explicit exit above, whereas a loop ended by Qt's own quit returns 0.
  QCOMPARE(QApplication::exec(), 7);
  QCOMPARE(lastWindowClosed.count(), 0);  // the program does not end by itself
  QVERIFY(!fixture.EndStatus.has_value());
  QVERIFY(fixture.Panel().isHidden());
  QVERIFY(fixture.View().isVisible());
}

void HandlersTest::closingTheViewEndsTheProgram() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
  QTimer::singleShot(0, [&] { fixture.View().close(); });
  // This is a guard: if closing the view does not end the loop, it ends after five seconds with 7
  // and the comparison fails instead of hanging.
  QTimer::singleShot(5000, [] { QApplication::exit(7); });
  QCOMPARE(QApplication::exec(), 0);
  QCOMPARE(lastWindowClosed.count(), 1);
}

// The entry is made during static initialisation, before main searches the list, and its key is
// the class name as written here.
VELTRANE_GUI_TEST(HandlersTest)
#include "HandlersTest.moc"
