// The view-angle spin boxes: the text is the value, every change of it runs
// one whole-surface rendering, and only the arrows, the Up and Down keys and
// leaving the box pull the value into 0 to 90.
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/AngleSpinBox.h"

using namespace veltrane;

namespace {

// Runs a list of steps in the box that has the focus: "<SelectAll>", "<Del>",
// "<Tab>", "<Up>", "<Down>", "<Enter>", "<Return>", or text typed key by key.
void Play(TAngleSpinBox* Box, const QStringList& Steps) {
  // A step that matches no token is typed one character at a time, so "120" over a selection
  // changes the text three times: "1", "12", "120".
  for (const QString& step : Steps) {
    if (step == "<SelectAll>") {
      Box->selectAll();
    } else if (step == "<Del>") {
      QTest::keyClick(Box, Qt::Key_Delete);
    } else if (step == "<Tab>") {
      // Tab moves the focus on, which is how the tests leave the box.
      QTest::keyClick(Box, Qt::Key_Tab);
    } else if (step == "<Up>") {
      QTest::keyClick(Box, Qt::Key_Up);
    } else if (step == "<Down>") {
      QTest::keyClick(Box, Qt::Key_Down);
    } else if (step == "<Enter>") {
      QTest::keyClick(Box, Qt::Key_Enter);
    } else if (step == "<Return>") {
      QTest::keyClick(Box, Qt::Key_Return);
    } else {
      QTest::keyClicks(Box, step);
    }
  }
}

// Counts the key presses that reach a widget.
class TKeySpy : public QObject {
 public:
  int Presses = 0;

 protected:
  // Returning false lets the event go on to the widget, so counting does not alter what the widget
  // does with the key.
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::KeyPress) ++Presses;
    return false;
  }
};

// Asks the style where it places one arrow, using the box's own symbols and frame, so that a click
// can be aimed without fixed coordinates.
QRect ArrowRect(TAngleSpinBox* Box, QStyle::SubControl Arrow) {
  QStyleOptionSpinBox option;
  option.initFrom(Box);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                       QStyle::SC_SpinBoxEditField;
  option.buttonSymbols = Box->buttonSymbols();
  option.frame = Box->hasFrame();
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  return Box->style()->subControlRect(QStyle::CC_SpinBox, &option, Arrow, Box);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot with a _data partner runs once per row of that
// table, and the fixture made inside it gives each row a new panel.
class AngleSpinBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void eachChangeOfTheTextRendersOnce_data();
  void eachChangeOfTheTextRendersOnce();
  void refusedKeysChangeNothing_data();
  void refusedKeysChangeNothing();
  void arrowButtonsStepAndPullIntoRange();
  void betaBoxRendersToo();
};

void AngleSpinBoxTest::eachChangeOfTheTextRendersOnce_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("rendered");  // SpinEditAlfa's text at each rendering
  QTest::addColumn<int>("valueAfter");

  QTest::newRow("typing 4 then 5")
      << QStringList{"<SelectAll>", "45"} << QStringList{"4", "45"} << 45;
  // Five changes from the starting 30: Del leaves "", the digits give "1", "12" and "120", and
  // leaving the box writes "90". Nothing is pulled into range while typing.
  QTest::newRow("120 kept as typed, Tab pulls to 90")
      << QStringList{"<SelectAll>", "<Del>", "120", "<Tab>"}
      << QStringList{"", "1", "12", "120", "90"} << 90;
  QTest::newRow("cleared reads 0") << QStringList{"<SelectAll>", "<Del>"} << QStringList{""} << 0;
  // None of these texts is a number, yet each is kept, rendered and read as 0.
  QTest::newRow("sign and point are typed")
      << QStringList{"<SelectAll>", "+.-"} << QStringList{"+", "+.", "+.-"} << 0;
  QTest::newRow("Up adds 5") << QStringList{"<Up>"} << QStringList{"35"} << 35;
  QTest::newRow("Down takes 5") << QStringList{"<Down>"} << QStringList{"25"} << 25;
  // 88 + 5 is 93, which is cut to 90.
  QTest::newRow("Up from 88 stops at 90")
      << QStringList{"<SelectAll>", "88", "<Up>"} << QStringList{"8", "88", "90"} << 90;
  // The arrow leaves the text at "90", and without a change of text there is no third rendering.
  QTest::newRow("Up at 90 changes nothing")
      << QStringList{"<SelectAll>", "90", "<Up>"} << QStringList{"9", "90"} << 90;
  QTest::newRow("Up from 120 pulls in")
      << QStringList{"<SelectAll>", "120", "<Up>"} << QStringList{"1", "12", "120", "90"} << 90;
  QTest::newRow("Down from -7 pulls in")
      << QStringList{"<SelectAll>", "-7", "<Down>"} << QStringList{"-", "-7", "0"} << 0;
  // An empty box already reads 0, but the text goes from "" to "0", and it is the text that
  // decides whether to render.
  QTest::newRow("Down from an empty box writes 0")
      << QStringList{"<SelectAll>", "<Del>", "<Down>"} << QStringList{"", "0"} << 0;
  QTest::newRow("Tab in range renders nothing") << QStringList{"<Tab>"} << QStringList{} << 30;
  QTest::newRow("Tab from -5 pulls to 0")
      << QStringList{"<SelectAll>", "-5", "<Tab>"} << QStringList{"-", "-5", "0"} << 0;
}

void AngleSpinBoxTest::eachChangeOfTheTextRendersOnce() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, rendered);
  QFETCH(int, valueAfter);
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  auto* box = fixture.Control<TAngleSpinBox>("SpinEditAlfa");
  box->setFocus(Qt::TabFocusReason);
  // Focus by Tab can select the whole text. This puts the cursor at the end with nothing selected,
  // so steps that need a selection ask for it with "<SelectAll>".
  box->findChild<QLineEdit*>()->end(false);

  Play(box, steps);

  // Compares the text at each rendering, so a missing, doubled or late rendering fails as well as
  // a wrong value.
  QCOMPARE(fixture.SpinAlfaTexts(), rendered);
  // Equal counts mean that no handler other than "Plocha" ran.
  QCOMPARE(fixture.Handlers().count("Plocha"), fixture.Handlers().size());
  QCOMPARE(box->Value(), valueAfter);
  QVERIFY(fixture.Errors.isEmpty());
  // The rendering that ran last drew the default surface: 1,722 facets.
  if (!rendered.isEmpty()) QCOMPARE(fixture.Plotter().Stats().Facets, 1722);
}

// Each row is a single key, because the test expects exactly one refusal.
void AngleSpinBoxTest::refusedKeysChangeNothing_data() {
  QTest::addColumn<QString>("step");
  for (const char* key : {"a", "e", " ", "*", ",", "x", "<Enter>", "<Return>"}) {
    QTest::newRow(key) << QString(key);
  }
}

void AngleSpinBoxTest::refusedKeysChangeNothing() {
  QFETCH(QString, step);
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  auto* box = fixture.Control<TAngleSpinBox>("SpinEditAlfa");
  box->setFocus(Qt::TabFocusReason);
  box->findChild<QLineEdit*>()->end(false);
  QSignalSpy refused(box, &TAngleSpinBox::Refused);
  TKeySpy panelKeys;
  // Qt offers a key event that a widget ignores to its parent. The filter on the panel would
  // therefore see a refused key that the box let through.
  fixture.Panel().installEventFilter(&panelKeys);

  Play(box, {step});

  QCOMPARE(box->text(), QString("30"));
  QCOMPARE(refused.count(), 1);
  QVERIFY(fixture.Runs().empty());
  QCOMPARE(panelKeys.Presses, 0);  // not passed on to the window either
}

void AngleSpinBoxTest::arrowButtonsStepAndPullIntoRange() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  auto* box = fixture.Control<TAngleSpinBox>("SpinEditAlfa");
  // Both points are taken before the first click, in the box's own coordinates as mouseClick
  // expects them.
  const QPoint up = ArrowRect(box, QStyle::SC_SpinBoxUp).center();
  const QPoint down = ArrowRect(box, QStyle::SC_SpinBoxDown).center();

  QTest::mouseClick(box, Qt::LeftButton, {}, up);
  QTest::mouseClick(box, Qt::LeftButton, {}, down);
  QTest::mouseClick(box, Qt::LeftButton, {}, down);
  // Sets the text without any key press, and this change is rendered like a typed one. The next
  // click gives 93 - 5 = 88: the step comes before the pull into range, as pulling in first would
  // give 85.
  box->findChild<QLineEdit*>()->setText("93");
  QTest::mouseClick(box, Qt::LeftButton, {}, down);

  QCOMPARE(fixture.SpinAlfaTexts(), (QStringList{"35", "30", "25", "93", "88"}));
}

void AngleSpinBoxTest::betaBoxRendersToo() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  auto* box = fixture.Control<TAngleSpinBox>("SpinEditBeta");
  box->setFocus(Qt::TabFocusReason);
  // The "7" replaces the selected text and Up makes it 12, so two renderings are expected.
  Play(box, {"<SelectAll>", "7", "<Up>"});
  QCOMPARE(fixture.Handlers(), (QStringList{"Plocha", "Plocha"}));
  QCOMPARE(fixture.Runs().back().Panel.SpinEditBeta, std::string("12"));
  // The other angle keeps its starting text, so the two boxes do not write into each other's
  // field.
  QCOMPARE(fixture.Runs().back().Panel.SpinEditAlfa, std::string("30"));
}

VELTRANE_GUI_TEST(AngleSpinBoxTest)
#include "AngleSpinBoxTest.moc"
