// The picture's own mouse and keys: the texts a drag, a wheel notch or a key
// leaves in the panel, the renderings it runs (one per pass of the event
// loop, none for a motion too small to change a degree), the angles the
// arithmetic refuses stepped over without a message, and a picture that is
// always the one the panel's texts give.
#include <cstring>
#include <map>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/AngleSpinBox.h"

using namespace veltrane;

namespace {

// The view's texts in the panel, in this order.
constexpr const char* kViewFields[] = {"SpinEditAlfa", "SpinEditBeta", "EditX1", "EditX2",
                                       "EditY1",       "EditY2",       "EditD"};

QStringList ViewTexts(TPanelFixture& Fixture) {
  QStringList texts;
  for (const char* name : kViewFields)
    texts << Fixture.Control(name)->property("text").toString();
  return texts;
}

// "Name=Text" pairs written into the panel as typing would write them.
void Enter(TPanelFixture& Fixture, const QStringList& Texts) {
  for (const QString& pair : Texts) {
    const QByteArray name = pair.section('=', 0, 0).toUtf8();
    const QString text = pair.section('=', 1);
    if (auto* box = Fixture.Control<TAngleSpinBox>(name)) {
      box->SetText(text);
    } else {
      Fixture.Control<QLineEdit>(name)->setText(text);
    }
  }
}

// Plays steps separated by ";" on the image, as the user would:
//   press | press-again | release | move DX DY | drag DX DY (press, move, release)
//   burst DX DY N (N moves in one pass) | wheel UNITS [ctrl] | key NAME [N]
// The event loop runs one pass after each step but the presses and "burst".
class TPictureDriver {
 public:
  explicit TPictureDriver(QWidget* Image) : image_(Image), position_(300, 300) {}

  void Play(const QString& Steps) {
    for (const QString& step : Steps.split(';', Qt::SkipEmptyParts)) {
      const QStringList words = step.split(' ', Qt::SkipEmptyParts);
      const QString verb = words.front();
      Step(verb, words.mid(1));
      if (!verb.startsWith("press") && verb != "burst") QCoreApplication::processEvents();
    }
  }

 private:
  void Step(const QString& Verb, const QStringList& Arguments) {
    const auto number = [&](int I) { return Arguments.value(I).toInt(); };
    if (Verb == "press") {
      QTest::mousePress(image_, Qt::LeftButton, {}, position_);
    } else if (Verb == "press-again") {  // soon after a click: a double click's press
      QTest::mouseDClick(image_, Qt::LeftButton, {}, position_);
    } else if (Verb == "release") {
      QTest::mouseRelease(image_, Qt::LeftButton, {}, position_);
    } else if (Verb == "move") {
      MoveBy(number(0), number(1));
    } else if (Verb == "drag") {
      QTest::mousePress(image_, Qt::LeftButton, {}, position_);
      MoveBy(number(0), number(1));
      QTest::mouseRelease(image_, Qt::LeftButton, {}, position_);
    } else if (Verb == "burst") {
      for (int i = 0; i < number(2); ++i)
        MoveBy(number(0), number(1));
    } else if (Verb == "wheel") {
      Wheel(number(0), Arguments.value(1) == "ctrl" ? Qt::ControlModifier : Qt::NoModifier);
    } else if (Verb == "key") {
      for (int i = 0; i < std::max(1, number(1)); ++i)
        QTest::keyClick(image_, Key(Arguments.value(0)));
    } else {
      QFAIL(qPrintable("unknown step " + Verb));
    }
  }

  void MoveBy(int Dx, int Dy) {
    position_ += QPoint(Dx, Dy);
    QTest::mouseMove(image_, position_);
  }

  void Wheel(int Units, Qt::KeyboardModifiers Modifiers) {
    QWheelEvent wheel(position_, image_->mapToGlobal(position_), {}, QPoint(0, Units), Qt::NoButton,
                      Modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image_, &wheel);
  }

  static Qt::Key Key(const QString& Name) {
    static const std::map<QString, Qt::Key> kKeys = {
        {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down}, {"Plus", Qt::Key_Plus},   {"Minus", Qt::Key_Minus},
        {"Home", Qt::Key_Home}, {"F", Qt::Key_F}};
    return kKeys.at(Name);
  }

  QWidget* image_;
  QPoint position_;
};

// The raster as a rendering of the panel's texts leaves it, error or not.
bool PictureIsThePanels(TPanelFixture& Fixture) {
  TPlotter fresh;
  TNullHost host;
  try {
    fresh.Plocha(Fixture.Panel().PanelState(), host);
  } catch (const std::exception&) {
  }
  const TDraw3D& shown = Fixture.Plotter().Draw3D;
  return std::memcmp(fresh.Draw3D.Bits(), shown.Bits(),
                     static_cast<size_t>(shown.BytesPerLine()) * shown.Height()) == 0;
}

}  // namespace

class PictureControlTest : public QObject {
  Q_OBJECT

 private slots:
  void stepsLeaveTextsAndRenderings_data();
  void stepsLeaveTextsAndRenderings();
  void aClickFocusesThePictureForItsKeys();
  void theCursorAndTooltipSayWhatThePictureDoes();
};

void PictureControlTest::stepsLeaveTextsAndRenderings_data() {
  QTest::addColumn<QStringList>("typed");  // before the steps, rendered once
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QStringList>("texts");  // Alfa, Beta, X1, X2, Y1, Y2, D
  QTest::addColumn<QStringList>("handlers");
  const QStringList plocha{"Plocha"};
  const QStringList zoom{"SetY2", "Plocha"};
  const auto texts = [](const char* Alfa, const char* Beta, const char* X1 = "-10",
                        const char* X2 = "10", const char* Y1 = "-10", const char* Y2 = "10",
                        const char* D = "40") {
    return QStringList{Alfa, Beta, X1, X2, Y1, Y2, D};
  };

  // Turning: 0.3 degree a pixel, right lowers the horizontal angle, down
  // raises the vertical one.
  QTest::newRow("drag right") << QStringList{} << "drag 100 0" << texts("0", "25") << plocha;
  QTest::newRow("drag left") << QStringList{} << "drag -100 0" << texts("60", "25") << plocha;
  QTest::newRow("drag down") << QStringList{} << "drag 0 100" << texts("30", "55") << plocha;
  QTest::newRow("both angles, one rendering")
      << QStringList{} << "drag 100 -50" << texts("0", "10") << plocha;
  QTest::newRow("across the picture, half a turn")
      << QStringList{} << "drag -600 0" << texts("210", "25") << plocha;
  QTest::newRow("wraps below 0") << QStringList{} << "drag 200 0" << texts("330", "25") << plocha;
  QTest::newRow("wraps past 359") << QStringList{"SpinEditAlfa=350"} << "drag -50 0"
                                  << texts("5", "25") << plocha;
  QTest::newRow("vertical held at 90")
      << QStringList{} << "drag 0 400" << texts("30", "90") << plocha;
  QTest::newRow("vertical held at 0")
      << QStringList{} << "drag 0 -400" << texts("30", "0") << plocha;
  QTest::newRow("back down from the bound at once")
      << QStringList{} << "press; move 0 400; move 0 -10; release" << texts("30", "87")
      << QStringList{"Plocha", "Plocha"};
  QTest::newRow("less than half a degree renders nothing")
      << QStringList{} << "drag 1 1" << texts("30", "25") << QStringList{};
  QTest::newRow("slow motion adds up")
      << QStringList{} << "press; move 1 0; move 1 0; move 1 0; move 1 0; release"
      << texts("29", "25") << plocha;
  QTest::newRow("a drag that starts as a double click")
      << QStringList{} << "press; release; press-again; move 100 0; release" << texts("0", "25")
      << plocha;
  QTest::newRow("a burst renders once, for its end")
      << QStringList{} << "press; burst 3 0 50; release" << texts("345", "25") << plocha;

  // Zooming about the centre: 0.8 a notch; the top edge derived by SetY2.
  QTest::newRow("wheel in") << QStringList{} << "wheel 120"
                            << texts("30", "25", "-8", "8", "-8", "8.00") << zoom;
  QTest::newRow("wheel out") << QStringList{} << "wheel -120"
                             << texts("30", "25", "-12.5", "12.5", "-12.5", "12.50") << zoom;
  QTest::newRow("two notches in one event")
      << QStringList{} << "wheel 240" << texts("30", "25", "-6.4", "6.4", "-6.4", "6.40") << zoom;
  QTest::newRow("half notches add up") << QStringList{} << "wheel 60; wheel 60"
                                       << texts("30", "25", "-8", "8", "-8", "8.00") << zoom;
  QTest::newRow("about an off-centre window")
      << QStringList{"EditX1=0", "EditX2=4", "EditY1=2"} << "wheel 120"
      << texts("30", "25", "0.4", "3.6", "2.4", "5.60") << zoom;
  QTest::newRow("six significant digits")
      << QStringList{} << "wheel 840"
      << texts("30", "25", "-2.09715", "2.09715", "-2.09715", "2.10") << zoom;
  QTest::newRow("ctrl: the eye closer")
      << QStringList{} << "wheel 120 ctrl" << texts("30", "25", "-10", "10", "-10", "10", "32")
      << plocha;
  QTest::newRow("ctrl: the eye farther")
      << QStringList{} << "wheel -120 ctrl" << texts("30", "25", "-10", "10", "-10", "10", "50")
      << plocha;

  // Keys: as a drag that way, 5 degrees at a time; + and - as the wheel.
  QTest::newRow("key Left") << QStringList{} << "key Left" << texts("35", "25") << plocha;
  QTest::newRow("key Right") << QStringList{} << "key Right" << texts("25", "25") << plocha;
  QTest::newRow("key Up") << QStringList{} << "key Up" << texts("30", "20") << plocha;
  QTest::newRow("key Down") << QStringList{} << "key Down" << texts("30", "30") << plocha;
  QTest::newRow("key Right wraps")
      << QStringList{"SpinEditAlfa=2"} << "key Right" << texts("357", "25") << plocha;
  QTest::newRow("key Down held at 90")
      << QStringList{"SpinEditBeta=88"} << "key Down; key Down" << texts("30", "90") << plocha;
  QTest::newRow("key Plus") << QStringList{} << "key Plus"
                            << texts("30", "25", "-8", "8", "-8", "8.00") << zoom;
  QTest::newRow("key Minus") << QStringList{} << "key Minus"
                             << texts("30", "25", "-12.5", "12.5", "-12.5", "12.50") << zoom;
  QTest::newRow("repeated keys in one pass render once")
      << QStringList{} << "key Left 3" << texts("45", "25") << plocha;
  QTest::newRow("Home") << QStringList{"SpinEditAlfa=200", "SpinEditBeta=70", "EditX1=1",
                                       "EditX2=3",         "EditY1=5",        "EditD=12"}
                        << "key Home" << texts("30", "25", "-10", "10", "-10", "10.00", "40")
                        << zoom;

  // F: the window that holds the surface as last drawn, 5 % of its extent
  // free on each side (the output tests hold FitWindow to that); the top
  // edge derived by SetY2.
  QTest::newRow("F, the defaults")
      << QStringList{} << "key F" << texts("30", "25", "-10.5889", "10.1295", "-11.7808", "8.94")
      << zoom;
  QTest::newRow("F, a sphere of radius 15")
      << QStringList{"EditRovX=15*cos(r)*cos(s)", "EditRovY=15*sin(r)*cos(s)", "EditRovZ=15*sin(s)",
                     "EditS1=-1.57", "EditS2=1.57"}
      << "key F" << texts("30", "25", "-17.7976", "17.7963", "-17.8022", "17.79") << zoom;

  // Refusals: (180, 30) and (270, 30) make SetEye take the square root of a
  // negative number; a window whose edges meet divides by zero.
  const QStringList refusedOnce{"Plocha", "Plocha"};
  QTest::newRow("refused angle stepped over, key's way")
      << QStringList{"SpinEditAlfa=175", "SpinEditBeta=30"} << "key Left" << texts("181", "30")
      << refusedOnce;
  QTest::newRow("refused angle stepped over, drag's way")
      << QStringList{"SpinEditBeta=30"} << "drag -500 0" << texts("181", "30") << refusedOnce;
  QTest::newRow("refused angle stepped over, the other way")
      << QStringList{"SpinEditAlfa=275", "SpinEditBeta=30"} << "drag 17 0" << texts("269", "30")
      << refusedOnce;
  QTest::newRow("refused vertical angle stepped over")
      << QStringList{"SpinEditAlfa=180", "SpinEditBeta=29"} << "drag 0 3" << texts("180", "31")
      << refusedOnce;
  QTest::newRow("refused window: texts and picture stay")
      << QStringList{"EditX1=100000", "EditX2=100000.1", "EditY1=0"} << "wheel 120"
      << texts("30", "25", "100000", "100000.1", "0") << QStringList{"SetY2", "Plocha", "Plocha"};
  QTest::newRow("every try refused: texts stay")
      << QStringList{"EditD=1e400"} << "drag 100 0"
      << texts("30", "25", "-10", "10", "-10", "10", "1e400")
      << QStringList{"Plocha", "Plocha", "Plocha", "Plocha", "Plocha", "Plocha"};
  QTest::newRow("unreadable distance: the wheel does nothing")
      << QStringList{"EditD=1e400"} << "wheel 120 ctrl"
      << texts("30", "25", "-10", "10", "-10", "10", "1e400") << QStringList{};
}

void PictureControlTest::stepsLeaveTextsAndRenderings() {
  QFETCH(QStringList, typed);
  QFETCH(QString, steps);
  QFETCH(QStringList, texts);
  QFETCH(QStringList, handlers);
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  Enter(fixture, typed);
  fixture.Panel().Plocha();
  QCoreApplication::processEvents();
  fixture.ClearLog();
  fixture.Errors.clear();

  TPictureDriver(fixture.View().Image()).Play(steps);

  QCOMPARE(ViewTexts(fixture), texts);
  QCOMPARE(fixture.Handlers(), handlers);
  QCOMPARE(fixture.Errors, QStringList{});
  QVERIFY(PictureIsThePanels(fixture));
}

void PictureControlTest::aClickFocusesThePictureForItsKeys() {
  TPanelFixture fixture;
  fixture.View().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&fixture.View()));
  QWidget* image = fixture.View().Image();
  QVERIFY(!image->hasFocus());

  QTest::mouseClick(image, Qt::LeftButton);
  QVERIFY(image->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QCoreApplication::processEvents();
  QCOMPARE(ViewTexts(fixture).front(), QString("35"));
  QCOMPARE(fixture.Handlers(), QStringList{"Plocha"});
}

void PictureControlTest::theCursorAndTooltipSayWhatThePictureDoes() {
  TPanelFixture fixture;
  QWidget* image = fixture.View().Image();
  QCOMPARE(image->cursor().shape(), Qt::OpenHandCursor);
  for (const char* word : {"Drag", "wheel", "Ctrl", "arrow", "+", "F fits", "Home"})
    QVERIFY2(image->toolTip().contains(word), word);

  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(300, 300));
  QCOMPARE(image->cursor().shape(), Qt::ClosedHandCursor);
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(300, 300));
  QCOMPARE(image->cursor().shape(), Qt::OpenHandCursor);
}

VELTRANE_GUI_TEST(PictureControlTest)
#include "PictureControlTest.moc"
