// The program's state right after start-up: both windows in their places,
// every control of the panel as laid out, and nothing drawn.
#include <QAbstractSpinBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/AngleSpinBox.h"

using namespace veltrane;

namespace {

// A face "N pixels high" has its lines N pixels apart, give or take the
// rounding of the nearest em size.
bool LinesAreAbout(const QFont& Font, int Pixels) {
  // The bound is one-sided: for Pixels of 15 a height of 13, 14 or 15 passes, while 16 fails,
  // because a line higher than the layout's would no longer fit its control.
  const int height = QFontMetrics(Font).height();
  return height <= Pixels && height >= Pixels - 2;
}

}  // namespace

// Each test function builds its own TPanelFixture, so no test sees what another did to the
// windows. Qt Test pairs controlsAreLaidOut with controlsAreLaidOut_data by name and runs it once
// for each row, with a new fixture each time.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void viewWindowIsPlacedWithItsImageOnePixelIn();
  void panelIsPlacedAndCaptioned();
  void controlsAreLaidOut_data();
  void controlsAreLaidOut();
  void nothingIsDrawnAndNoEventIsRaised();
  void tabVisitsTheControlsInOrderAndSkipsEditY2();
};

void StartupTest::viewWindowIsPlacedWithItsImageOnePixelIn() {
  TPanelFixture fixture;
  TViewWindow& view = fixture.View();
  // A window's position and size are settled only once the window system has shown it, so the
  // geometry is read after this wait.
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  QCOMPARE(view.objectName(), QString("Draw3D"));
  QCOMPARE(view.windowTitle(), QString("Veltrane"));
  QCOMPARE(view.pos(), QPoint(400, 40));
  // The client area, between the menu bar and the status bar.
  QCOMPARE(QSize(view.ClientWidth(), view.ClientHeight()), QSize(600, 600));
  QCOMPARE(view.Client()->size(), QSize(600, 600));

  // findChild searches by object name through all levels below the view, so the parent checks
  // further down are what pin the nesting.
  auto* panel = view.findChild<QFrame*>("Panel");
  QVERIFY(panel != nullptr);
  QCOMPARE(panel->geometry(), QRect(0, 0, 600, 600));
  QCOMPARE(panel->frameShape(), QFrame::Panel);
  QCOMPARE(panel->frameShadow(), QFrame::Raised);
  QCOMPARE(panel->lineWidth(), 1);

  QWidget* image = view.findChild<QWidget*>("Image");
  QCOMPARE(image->parentWidget(), panel);
  // The image is as large as the panel but starts one pixel in, so it covers 1 to 600 where the
  // panel covers 0 to 599: its last column and last row are clipped by the panel.
  QCOMPARE(image->geometry(), QRect(1, 1, 600, 600));
  QVERIFY(image->isVisible());
  QWidget* memory = view.findChild<QWidget*>("MemoryImage");
  QCOMPARE(memory->parentWidget(), panel);
  QCOMPARE(memory->pos(), QPoint(1, 1));
  // isHidden() asks about the widget's own state, not whether some ancestor is hidden, so this
  // holds only if the memory image itself is not shown.
  QVERIFY(memory->isHidden());

  QCOMPARE(fixture.Plotter().Draw3D.Width(), 600);
  QCOMPARE(fixture.Plotter().Draw3D.Height(), 600);

  // Resizing the window moves and sizes nothing inside it.
  view.resize(800, 500);
  // The new size is wider and lower than the 600 x 600 client, so a layout that stretched or
  // shrank its contents would show up in one direction or the other.
  QCOMPARE(panel->geometry(), QRect(0, 0, 600, 600));
  QCOMPARE(image->geometry(), QRect(1, 1, 600, 600));
}

// For a window, pos() includes the frame and size() leaves it out. The expected size is therefore
// 279 - 2 * 4 = 271 wide and 494 - 2 * 4 - 19 = 467 high.
void StartupTest::panelIsPlacedAndCaptioned() {
  TPanelFixture fixture;
  TControl_Panel& panel = fixture.Panel();
  panel.show();
  QVERIFY(QTest::qWaitForWindowExposed(&panel));
  QCOMPARE(panel.objectName(), QString("Control_Panel"));
  QCOMPARE(panel.windowTitle(), QString("Control Panel"));
  QCOMPARE(panel.pos(), QPoint(1, 118));
  // Outer 279 x 494 under a frame of 4-pixel borders and a 19-pixel caption.
  QCOMPARE(panel.size(), QSize(271, 467));
  QVERIFY(LinesAreAbout(panel.font(), 10));
}

// One row for each control, named by the control's object name, which the test uses to find it.
// The values must be streamed in the order and with the types of the columns added here.
void StartupTest::controlsAreLaidOut_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("place");
  QTest::addColumn<QString>("text");  // null: the credit line, text free
  QTest::addColumn<int>("fontPixels");

  // These are the names className() returns, so a class inside a namespace needs its qualified
  // name.
  const QString label = "QLabel", edit = "QLineEdit", spin = "veltrane::TAngleSpinBox",
                button = "QPushButton";
  struct TRow {
    const char* Name;
    QString Kind;
    QRect Place;
    // A null pointer marks a text that is not fixed. An empty literal would differ: it gives an
    // empty but non-null QString, which the test would compare exactly.
    const char* Text;
    int Font;
  };
  // A place is x, y, width, height in the panel's coordinates. For labels the width is only a
  // lower bound, which is why the two credit labels can have 0.
  const TRow rows[] = {
      {"StaticText10", label, {61, 7, 76, 20}, "Perspective", 15},
      {"StaticText13", label, {168, 8, 32, 20}, "Light", 15},
      {"StaticText7", label, {13, 33, 93, 20}, "Horizont. angle", 15},
      {"SpinEditAlfa", spin, {124, 33, 39, 26}, "30", 10},
      {"EditAlfaLight", edit, {170, 33, 41, 24}, "60", 10},
      {"StaticText8", label, {13, 59, 86, 20}, "Vertical angle", 15},
      {"SpinEditBeta", spin, {124, 59, 39, 26}, "25", 10},
      {"EditBetaLight", edit, {170, 59, 41, 24}, "30", 10},
      {"StaticText9", label, {13, 85, 69, 20}, "Center Dist", 15},
      {"EditD", edit, {124, 85, 39, 24}, "40", 10},
      {"StaticText4", label, {13, 111, 39, 20}, "x(r,s)=", 15},
      {"EditRovX", edit, {59, 111, 150, 28}, "2*sin(r)*(4+2*cos(s))", 15},
      {"StaticText5", label, {13, 137, 40, 20}, "y(r,s)=", 15},
      {"EditRovY", edit, {59, 137, 150, 28}, "r/2*cos(r)*(4+2*cos(s))", 15},
      {"StaticText6", label, {13, 163, 39, 20}, "z(r,s)=", 15},
      {"EditRovZ", edit, {59, 163, 150, 28}, "2*sin(s)", 15},
      {"StaticText11", label, {15, 192, 0, 13}, nullptr, 9},
      {"StaticText12", label, {22, 192, 0, 13}, nullptr, 9},
      {"Start_Button", button, {135, 196, 39, 19}, "Start", 10},
      {"StaticText14", label, {58, 209, 39, 20}, "Scale", 15},
      {"Exit_Button", button, {135, 222, 40, 19}, "Exit", 10},
      {"StaticText15", label, {12, 235, 20, 20}, "x =", 15},
      {"EditX1", edit, {32, 235, 39, 24}, "-10", 10},
      {"EditX2", edit, {77, 235, 40, 24}, "10", 10},
      {"StaticText16", label, {12, 261, 21, 20}, "y =", 15},
      {"EditY1", edit, {32, 261, 39, 24}, "-10", 10},
      {"EditY2", edit, {77, 261, 40, 24}, "10", 10},
      {"StaticText1", label, {12, 287, 111, 20}, "Parameters Limits", 15},
      {"StaticText2", label, {12, 313, 15, 20}, "r=", 15},
      {"EditR1", edit, {32, 313, 39, 24}, "-3.14", 10},
      {"EditR2", edit, {77, 313, 40, 24}, "3.14", 10},
      {"StaticText3", label, {12, 339, 18, 20}, "s=", 15},
      {"EditS1", edit, {32, 339, 39, 24}, "3.14", 10},
      {"EditS2", edit, {77, 339, 40, 24}, "6.28", 10},
  };
  for (const TRow& row : rows) {
    QTest::newRow(row.Name) << row.Kind << row.Place << (row.Text ? QString(row.Text) : QString())
                            << row.Font;
  }
}

void StartupTest::controlsAreLaidOut() {
  QFETCH(QString, kind);
  QFETCH(QRect, place);
  QFETCH(QString, text);
  QFETCH(int, fontPixels);
  TPanelFixture fixture;
  const char* name = QTest::currentDataTag();
  QWidget* control = fixture.Control(name);
  // A failed check returns from the function, so a missing control ends this row before the
  // pointer is used.
  QVERIFY2(control != nullptr, name);
  QCOMPARE(QString(control->metaObject()->className()), kind);
  QCOMPARE(control->parentWidget(), &fixture.Panel());
  QCOMPARE(control->pos(), place.topLeft());
  // Labels and other controls follow different rules: StaticText10 must be exactly 20 high but may
  // be wider than 76, while EditD must be exactly 39 x 24.
  const bool isLabel = kind == "QLabel";
  if (isLabel) {
    // A label's text is never clipped: where the stand-in face is wider
    // than the layout's, the label grows to the right.
    QCOMPARE(control->height(), place.height());
    QVERIFY(control->width() >= place.width());
    QVERIFY(control->width() >= control->sizeHint().width());
  } else {
    QCOMPARE(control->size(), place.size());
  }
  QVERIFY(LinesAreAbout(control->font(), fontPixels));
  // The text is read as a property by name, so one check serves labels, fields, buttons and spin
  // boxes. A control without that property would give an empty string and fail.
  if (text.isNull()) {
    QVERIFY(!control->property("text").toString().isEmpty());
  } else {
    QCOMPARE(control->property("text").toString(), text);
  }
  // Both sides are truth values, so this checks two things at once: labels refuse the focus, and
  // every other control accepts it.
  QCOMPARE(control->focusPolicy() == Qt::NoFocus, isLabel);
  QCOMPARE(control->isEnabled(), QString(name) != "EditY2");
}

void StartupTest::nothingIsDrawnAndNoEventIsRaised() {
  TPanelFixture fixture;
  TPaintCounter paints;
  // The filter goes in before the windows are shown, so that the first paint is counted. The
  // counter is declared after the fixture and so destroyed before it; Qt drops a destroyed filter
  // by itself.
  fixture.View().Image()->installEventFilter(&paints);
  QVERIFY(fixture.ShowActive());
  // Both windows have shown themselves, the picture painted as it stands:
  // the events of starting up have been handled, and none drew anything.
  QTRY_VERIFY(paints.Paints > 0);
  // These agree with the texts "30" and "25" in the layout table, here read as numbers after the
  // start-up events have run.
  QCOMPARE(fixture.Control<TAngleSpinBox>("SpinEditAlfa")->Value(), 30);
  QCOMPARE(fixture.Control<TAngleSpinBox>("SpinEditBeta")->Value(), 25);
  QCOMPARE(fixture.Plotter().Stats().Facets, 0);
  // The image has been painted by now, so this count is separate from the window's paint events
  // and stays 0 until the plotter itself draws.
  QCOMPARE(fixture.Plotter().Stats().Repaints, 0);
  QVERIFY(fixture.Runs().empty());
  QVERIFY(fixture.Errors.isEmpty());
  QCOMPARE(QApplication::focusWidget(), fixture.Control("Start_Button"));
}

// The list has 18 names for 17 key presses: the last press must wrap round to the button where the
// walk began. The order is not that of the layout; after EditY1 comes Exit_Button, as EditY2 is
// disabled and Qt passes over disabled widgets.
void StartupTest::tabVisitsTheControlsInOrderAndSkipsEditY2() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  const QStringList order = {"Start_Button", "EditX1",        "EditX2",        "EditY1",
                             "Exit_Button",  "EditR1",        "EditR2",        "EditS1",
                             "EditS2",       "EditRovX",      "EditRovY",      "EditRovZ",
                             "EditD",        "EditAlfaLight", "EditBetaLight", "SpinEditAlfa",
                             "SpinEditBeta", "Start_Button"};
  // The starting point is set here, so the walk does not depend on where start-up left the focus.
  fixture.Control("Start_Button")->setFocus(Qt::TabFocusReason);
  QStringList visited = {QApplication::focusWidget()->objectName()};
  for (int i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // A spin box's focus may sit in its inner line edit: name the panel's child.
    while (focus != nullptr && focus->parentWidget() != &fixture.Panel()) {
      focus = focus->parentWidget();
    }
    visited << (focus ? focus->objectName() : QString("<none>"));
  }
  QCOMPARE(visited, order);
}

VELTRANE_GUI_TEST(StartupTest)
#include "StartupTest.moc"
