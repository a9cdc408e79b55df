// The "Animate t" window: opened from both context menus, one per program;
// the slider writing a t the evaluator reads back exactly and rendering it
// once per pass of the event loop; ends refused without a change; Play and
// Pause stepped by hand; an error shown in the window, with no message box;
// and a panel file opened while the window is open.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <memory>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "calcul/LanguageSummary.h"
#include "gui/AnimateWindow.h"
#include "gui/FormulaFeedbackView.h"
#include "gui/PanelFileActions.h"
#include "panel/NumberFields.h"
#include "panel/PanelFile.h"

using namespace veltrane;

namespace {

// A panel, its file actions (whose help text is recorded) and the window
// opened as the menu opens it.
struct TAnimateFixture {
  TAnimateFixture()
      : Actions(Fixture.Panel(), {},
                [this](const QString&, const QString& Text) { Shown << Text; }) {}

  // Goes through the same action as the menus. The reference is valid because ShowAnimateWindow
  // runs before AnimateWindow() is dereferenced.
  TAnimateWindow& Open() {
    Actions.ShowAnimateWindow();
    return *Actions.AnimateWindow();
  }
  // Finds a control by its Qt object name. Call it only after the window has been opened, since it
  // goes through AnimateWindow(); findChild gives null for a name or type that does not match.
  template <typename TWidget>
  TWidget* Child(const char* Name) {
    return Actions.AnimateWindow()->findChild<TWidget*>(Name);
  }
  QSlider* Slider() { return Child<QSlider>("Slider"); }
  QString Message() { return Child<QLabel>("Message")->text(); }
  QString TLabel() { return Child<QLabel>("TLabel")->text(); }
  std::string T() { return Fixture.Panel().PanelState().T; }
  void SetFormulaZ(const char* Formula) {
    Fixture.Control<QLineEdit>("EditRovZ")->setText(Formula);
  }
  // The t of each whole-surface rendering so far.
  QStringList RenderedTs() {
    // Each t is kept as the text the panel held at that rendering, so the tests compare spelling
    // as well as value. Runs of other handlers are left out.
    QStringList ts;
    for (const THandlerRun& run : Fixture.Runs()) {
      if (run.Handler == "Plocha") ts << QString::fromStdString(run.Panel.T);
    }
    return ts;
  }

  // Declared before Actions because members are constructed in this order and Actions is given the
  // panel. It is also destroyed after Actions.
  TPanelFixture Fixture;
  TPanelFileActions Actions;
  QStringList Shown;
};

// The byte array holds its own copy of the pixels, so a picture taken earlier can still be
// compared after the plotter has drawn over its image.
QByteArray Picture(const TDraw3D& Draw3D) {
  return QByteArray(reinterpret_cast<const char*>(Draw3D.Bits()),
                    static_cast<qsizetype>(Draw3D.BytesPerLine()) * Draw3D.Height());
}

// The picture a fresh plotter renders for the panel's texts.
QByteArray PanelsPicture(TPanelFixture& Fixture) {
  // A new plotter has drawn nothing before. If its picture equals the window's, nothing from an
  // earlier t was left in the animated one.
  TPlotter fresh;
  TNullHost host;
  fresh.Plocha(Fixture.Panel().PanelState(), host);
  return Picture(fresh.Draw3D);
}

// Compares without the '&' that marks a menu's shortcut letter. The removal works on a returned
// copy of the text, so the action keeps its own. Gives null when nothing matches.
QAction* FindAction(const QList<QAction*>& Actions, const QString& Text) {
  for (QAction* action : Actions) {
    if (action->text().remove('&') == Text) return action;
  }
  return nullptr;
}

// Both texts typed, then Enter in the end's field.
void TypeEnds(TAnimateFixture& F, const QString& Start, const QString& End) {
  // Both fields are filled before the Enter, so the window judges the new pair together and not
  // one new end against one old one.
  F.Child<QLineEdit>("StartEdit")->setText(Start);
  F.Child<QLineEdit>("EndEdit")->setText(End);
  QTest::keyClick(F.Child<QLineEdit>("EndEdit"), Qt::Key_Return);
}

}  // namespace

// Most tests follow one pattern: open the window, move the slider or step the play, then call
// processEvents to let the pending rendering run. Checks placed before processEvents see t already
// written but not yet rendered.
class AnimateWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void bothContextMenusOpenTheOneWindow();
  void openingPutsTheSliderAtThePanelsT_data();
  void openingPutsTheSliderAtThePanelsT();
  void theSliderWritesATheEvaluatorReadsBackExactly();
  void movingTheSliderRendersOncePerPass();
  void endsAreTakenOrRefusedWhole_data();
  void endsAreTakenOrRefusedWhole();
  void playStepsAndWrapsAndPauseStops();
  void anErrorWhilePlayingPausesAndIsShownInTheWindow();
  void aLongMessageIsShownWholeAndEscapeCloses();
  void aPanelFileOpenedIsFollowedAndSavedWithItsT();
  void theFormulaFieldsFollowEachRendering();
};

void AnimateWindowTest::bothContextMenusOpenTheOneWindow() {
  TAnimateFixture f;
  // The caller owns the returned menu, so the unique_ptr deletes it when the test ends.
  std::unique_ptr<QMenu> menu(f.Actions.MakeContextMenu());
  QWidget* image = f.Fixture.View().Image();
  QStringList pictureItems;
  for (const QAction* action : image->actions())
    pictureItems << (action->isSeparator() ? "-" : action->text().remove('&'));
  QCOMPARE(pictureItems,
           QStringList({"Save picture\u2026", "Copy picture", "-", "Exact occlusion", "-",
                        "Animate t\u2026", "Formula check\u2026", "Formula help"}));
  QVERIFY(FindAction(menu->actions(), "Animate t\u2026") != nullptr);

  FindAction(menu->actions(), "Animate t\u2026")->trigger();
  TAnimateWindow* window = f.Actions.AnimateWindow();
  QVERIFY(window != nullptr);
  QVERIFY(window->isVisible());
  QVERIFY(window->isWindow());
  QCOMPARE(window->windowType(), Qt::Tool);
  // Not modal, so the panel can still be used while the window is open.
  QVERIFY(!window->isModal());
  QCOMPARE(window->windowTitle(), QString("Animate t"));
  // Opened again, from the picture, it is the same window.
  window->close();
  FindAction(image->actions(), "Animate t\u2026")->trigger();
  // The same pointer after closing shows that close only hid the window. The count of the panel's
  // children below shows that no second one was made beside it.
  QCOMPARE(f.Actions.AnimateWindow(), window);
  QVERIFY(window->isVisible());
  QCOMPARE(f.Fixture.Panel().findChildren<TAnimateWindow*>().size(), 1);
  // Opening renders nothing and leaves t as it is.
  QCOMPARE(f.Fixture.Handlers(), QStringList{});
  QCOMPARE(f.T(), std::string("0"));

  // The help text goes to the function given to Actions, which records it in Shown.
  FindAction(image->actions(), "Formula help")->trigger();
  QCOMPARE(f.Shown, QStringList{QString::fromUtf8(FormulaLanguageSummary())});
}

// The ends are 0 and 1 here, so the position is t * 100 rounded to the nearest step and held
// within 0 to 100: 0.333 gives 33.3, hence 33, and 7 gives 100.
void AnimateWindowTest::openingPutsTheSliderAtThePanelsT_data() {
  QTest::addColumn<QString>("t");
  QTest::addColumn<int>("position");
  QTest::newRow("the start") << "0" << 0;
  QTest::newRow("within") << "0.25" << 25;
  QTest::newRow("between two steps: the nearer") << "0.333" << 33;
  QTest::newRow("the end") << "1" << 100;
  QTest::newRow("beyond the end") << "7" << 100;
  QTest::newRow("before the start") << "-0.5" << 0;
  QTest::newRow("not a number: read as 0") << "abc" << 0;
  QTest::newRow("too large to read") << "1e400" << 0;
}

void AnimateWindowTest::openingPutsTheSliderAtThePanelsT() {
  QFETCH(QString, t);
  QFETCH(int, position);
  TAnimateFixture f;
  // Set before the window opens, because opening is what must place the slider.
  f.Fixture.Panel().SetT(t.toStdString());
  f.Open();
  // Gives a rendering that opening might have queued the chance to run; without it the empty
  // handler list below would prove little.
  QCoreApplication::processEvents();
  QCOMPARE(f.Slider()->value(), position);
  // The label repeats the panel's own text, even "abc" or "0.333", and not the value of the
  // slider's position.
  QCOMPARE(f.TLabel(), "t = " + t);
  QCOMPARE(f.T(), t.toStdString());
  QCOMPARE(f.Child<QLineEdit>("StartEdit")->text(), QString("0"));
  QCOMPARE(f.Child<QLineEdit>("EndEdit")->text(), QString("1"));
  QCOMPARE(f.Fixture.Handlers(), QStringList{});
}

// Every step of the slider, the ends included, for ends in either order.
void AnimateWindowTest::theSliderWritesATheEvaluatorReadsBackExactly() {
  TAnimateFixture f;
  TAnimateWindow& window = f.Open();
  // The last pair runs downwards and ends at -1/3, which has no finite decimal form, so a text
  // rounded to a few digits would not read back as the same number.
  for (const auto& [start, end] : {std::pair{0.0, 1.0}, {-2.5, 7.1}, {1.0, -1.0 / 3}}) {
    TypeEnds(f, QString::fromStdString(ExactNumberText(start)),
             QString::fromStdString(ExactNumberText(end)));
    QCOMPARE(f.Message(), QString());
    // A slider signals only a change of value. If it already stood at 0, setting 0 would write no
    // t for the new ends.
    f.Slider()->setValue(TAnimateWindow::kSteps / 2);  // away from 0, where the loop starts
    for (int position = 0; position <= TAnimateWindow::kSteps; ++position) {
      f.Slider()->setValue(position);
      const std::string t = f.T();
      // The text must be written out without an exponent, however close to zero t comes.
      QVERIFY2(t.find_first_of("eE") == std::string::npos, t.c_str());
      QCOMPARE(ParseNumber(t),
               std::lerp(start, end, static_cast<double>(position) / TAnimateWindow::kSteps));
      QCOMPARE(f.TLabel(), QString::fromStdString("t = " + t));
    }
    // At the last position the fraction is 1, where std::lerp returns the end itself without a
    // rounding error.
    QCOMPARE(ParseNumber(f.T()), end);
  }
  TypeEnds(f, "0", "1");
  f.Slider()->setValue(7);
  // The short decimal that reads back as the same double, not the double's long expansion.
  QCOMPARE(f.T(), std::string("0.07"));
  window.close();
}

void AnimateWindowTest::movingTheSliderRendersOncePerPass() {
  TAnimateFixture f;
  // With t in the formula the surface changes with t, so pictures at two values of t can be told
  // apart.
  f.SetFormulaZ("t*r");
  f.Fixture.Panel().Plocha();
  const QByteArray atZero = Picture(f.Fixture.Plotter().Draw3D);
  // Forgets the rendering made for the reference picture, so the lists below hold only what the
  // slider caused.
  f.Fixture.ClearLog();
  f.Open();

  f.Slider()->setValue(30);
  QCOMPARE(f.T(), std::string("0.3"));
  QCOMPARE(f.RenderedTs(), QStringList{});  // not before the pass
  QCoreApplication::processEvents();
  QCOMPARE(f.RenderedTs(), QStringList{"0.3"});
  const QByteArray atPointThree = Picture(f.Fixture.Plotter().Draw3D);
  QVERIFY(atPointThree != atZero);
  QCOMPARE(atPointThree, PanelsPicture(f.Fixture));

  // Three moves in one pass, as a drag gives them: one rendering, of the last.
  for (const int position : {40, 50, 60})
    f.Slider()->setValue(position);
  // The key adds one step to 60. Four changes of t are now waiting, and only the last, 0.61, may
  // be rendered.
  QTest::keyClick(f.Slider(), Qt::Key_Right);
  QCoreApplication::processEvents();
  QCOMPARE(f.RenderedTs(), (QStringList{"0.3", "0.61"}));
  QCOMPARE(Picture(f.Fixture.Plotter().Draw3D), PanelsPicture(f.Fixture));
  QCOMPARE(f.Message(), QString());
  QCOMPARE(f.Fixture.Errors, QStringList{});
}

void AnimateWindowTest::endsAreTakenOrRefusedWhole_data() {
  QTest::addColumn<QStringList>("ends");  // typed: the start, the end
  QTest::addColumn<QString>("message");   // empty: taken
  QTest::addColumn<int>("position");      // of the panel's t, 0.4
  // The position follows from where 0.4 lies between the new ends: (0.4 + 1) / 4 = 0.35, so 35.
  // Reversed ends work alike: (0.4 - 2) / (0 - 2) = 0.8, so 80. For 1 and 2 the fraction is
  // negative and is held at 0.
  QTest::newRow("taken") << QStringList{"-1", "3"} << QString() << 35;
  QTest::newRow("taken, reversed") << QStringList{"2", " 0 "} << QString() << 80;
  QTest::newRow("taken, t beyond them") << QStringList{"1", "2"} << QString() << 0;
  QTest::newRow("a start that is not a number")
      << QStringList{"x", "1"} << "The start \"x\" is not a number. The ends stay 0 and 1." << 40;
  QTest::newRow("an empty end") << QStringList{"0", ""} << "The end \"\" is not a number." << 40;
  // The whole text has to be a number; its leading digits are not taken alone.
  QTest::newRow("digits and then letters")
      << QStringList{"0", "2r"} << "\"2r\" is not a number" << 40;
  QTest::newRow("too large") << QStringList{"1e400", "1"} << "\"1e400\" is not a number" << 40;
  // The ends are compared as numbers, so "1" and "1.0" count as equal although their texts differ.
  QTest::newRow("equal ends") << QStringList{"1", "1.0"} << "The start and the end are equal."
                              << 40;
}

void AnimateWindowTest::endsAreTakenOrRefusedWhole() {
  QFETCH(QStringList, ends);
  QFETCH(QString, message);
  QFETCH(int, position);
  TAnimateFixture f;
  f.SetFormulaZ("t*r");
  f.Fixture.Panel().SetT("0.4");
  f.Open();
  QCOMPARE(f.Slider()->value(), 40);

  TypeEnds(f, ends[0], ends[1]);
  QCoreApplication::processEvents();
  const bool taken = message.isEmpty();
  // Accepted texts stay as typed, spaces included. On a refusal both fields return to the ends in
  // force, also the one that was typed correctly.
  QCOMPARE(f.Child<QLineEdit>("StartEdit")->text(), taken ? ends[0] : "0");
  QCOMPARE(f.Child<QLineEdit>("EndEdit")->text(), taken ? ends[1] : "1");
  // Any text contains the empty string, so this says nothing for the accepted rows. For them the
  // next check counts, which wants no message.
  QVERIFY2(f.Message().contains(message), qPrintable(f.Message()));
  QCOMPARE(f.Message().isEmpty(), taken);
  // The slider is moved to suit the new ends without writing its position back to t. With ends 1
  // and 2 it stands at the start, yet t stays 0.4.
  QCOMPARE(f.Slider()->value(), position);
  // Neither way changes t or renders.
  QCOMPARE(f.T(), std::string("0.4"));
  QCOMPARE(f.TLabel(), QString("t = 0.4"));
  QCOMPARE(f.Fixture.Handlers(), QStringList{});
  QCOMPARE(f.Fixture.Errors, QStringList{});
}

void AnimateWindowTest::playStepsAndWrapsAndPauseStops() {
  TAnimateFixture f;
  f.SetFormulaZ("t*r");
  TAnimateWindow& window = f.Open();
  auto* play = f.Child<QPushButton>("PlayButton");
  auto* timer = window.findChild<QTimer*>();
  QCOMPARE(play->text(), QString("Play"));
  QTest::mouseClick(play, Qt::LeftButton);
  QVERIFY(window.Playing());
  QVERIFY(timer->isActive());
  QCOMPARE(play->text(), QString("Pause"));
  // The interval times the number of steps gives one pass from start to end in 4000 ms, so a
  // change to kSteps needs a matching change to the interval.
  QCOMPARE(timer->interval() * TAnimateWindow::kSteps, 4000);

  // The first step is rendered in its own pass. The next two share a pass, so 0.02 is written to t
  // but not rendered, and 0.03 follows 0.01.
  window.Step();
  QCoreApplication::processEvents();
  window.Step();
  window.Step();
  QCoreApplication::processEvents();
  QCOMPARE(f.RenderedTs(), (QStringList{"0.01", "0.03"}));
  // Puts t at the end so that the next step has to wrap.
  f.Slider()->setValue(TAnimateWindow::kSteps);
  window.Step();  // after the end, the start again
  QCOMPARE(f.T(), std::string("0"));
  QCoreApplication::processEvents();

  QTest::mouseClick(play, Qt::LeftButton);
  QVERIFY(!window.Playing());
  QVERIFY(!timer->isActive());
  QCOMPARE(play->text(), QString("Play"));

  // Closing the window stops the play too.
  window.Play();
  window.close();
  QVERIFY(!window.Playing());
  QCOMPARE(f.Fixture.Errors, QStringList{});
}

void AnimateWindowTest::anErrorWhilePlayingPausesAndIsShownInTheWindow() {
  TAnimateFixture f;
  // A double holds exp(700), about 1e304, but exp(710) is about 2.2e308 and lies past the largest
  // double, about 1.8e308.
  f.SetFormulaZ("exp(1000*t)");  // overflows from t = 0.71
  f.Fixture.Panel().SetT("0.7");
  TAnimateWindow& window = f.Open();
  window.Play();
  window.Step();
  // Step only writes t = 0.71. The formula is evaluated in this pass, so this is where the error
  // arises and the play must stop.
  QCoreApplication::processEvents();
  QVERIFY(!window.Playing());
  QCOMPARE(f.Child<QPushButton>("PlayButton")->text(), QString("Play"));
  QCOMPARE(f.Message(), QString("Floating point overflow"));
  // The t that failed stays in the panel and is not rolled back to 0.7.
  QCOMPARE(f.T(), std::string("0.71"));
  QCOMPARE(f.Fixture.Errors, QStringList{});  // no message box

  // The program goes on: a t that renders clears the message.
  f.Slider()->setValue(0);
  QCoreApplication::processEvents();
  QCOMPARE(f.Message(), QString());
  // The failed rendering is in the log as well, since its handler did run.
  QCOMPARE(f.RenderedTs(), (QStringList{"0.71", "0"}));
  QCOMPARE(Picture(f.Fixture.Plotter().Draw3D), PanelsPicture(f.Fixture));
}

// The window grows to hold a message of several lines; Escape closes it.
void AnimateWindowTest::aLongMessageIsShownWholeAndEscapeCloses() {
  TAnimateFixture f;
  TAnimateWindow& window = f.Open();
  // The height is read once the window is on screen, so the growth measured below comes from the
  // message alone.
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const int height = window.height();
  // Eighty numbers with spaces between them are not one number, so the start is refused and quoted
  // back.
  TypeEnds(f, QString("1 ").repeated(80), "1");  // quoted in a message of several lines
  QCoreApplication::processEvents();
  auto* message = f.Child<QLabel>("Message");
  QVERIFY(message->text().contains("1 1 1"));
  QVERIFY(window.height() > height);
  // A wrapped label needs heightForWidth at its present width to show every line. A smaller height
  // would cut the text.
  QVERIFY(message->height() >= message->heightForWidth(message->width()));
  QVERIFY(window.rect().contains(message->geometry()));

  window.activateWindow();
  // The window must be active before the key is sent, and this wait ends the test if activation
  // fails.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_Escape);
  QVERIFY(!window.isVisible());
}

void AnimateWindowTest::aPanelFileOpenedIsFollowedAndSavedWithItsT() {
  TAnimateFixture f;
  QTemporaryDir dir;
  TAnimateWindow& window = f.Open();
  f.Slider()->setValue(20);
  QCoreApplication::processEvents();
  const QString saved = dir.filePath("at-0.2.veltrane");
  QVERIFY(f.Actions.SaveFile(saved));
  QCOMPARE(ReadPanelFile(saved.toStdString()).Panel.T, std::string("0.2"));

  // Leaves a rendering of t = 0.9 waiting and the play running. Opening the file must stop the
  // play and put its own 0.2 in place before the event loop runs again.
  f.Slider()->setValue(90);
  window.Play();
  QVERIFY(f.Actions.OpenFile(saved));
  QVERIFY(!window.Playing());
  QCOMPARE(f.Slider()->value(), 20);
  QCOMPARE(f.TLabel(), QString("t = 0.2"));
  QCoreApplication::processEvents();
  // The last rendering decides, because the picture on screen must belong to the t of the file.
  QCOMPARE(f.RenderedTs().back(), QString("0.2"));
  QCOMPARE(f.T(), std::string("0.2"));
}

void AnimateWindowTest::theFormulaFieldsFollowEachRendering() {
  TAnimateFixture f;
  // Declared after the fixture, so it is destroyed before the panel and plotter it was given.
  TFormulaFeedbackView feedback(f.Fixture.Panel(), f.Fixture.Plotter());
  f.SetFormulaZ("ln(t)");
  f.Fixture.Panel().SetT("0.5");
  f.Open();
  auto* z = f.Fixture.Control<QLineEdit>("EditRovZ");
  // Moves from 0.5, where the formula has a value, to 0, where ln has none. The field is tinted
  // once the rendering has run.
  f.Slider()->setValue(0);
  QCoreApplication::processEvents();
  QCOMPARE(z->palette().color(QPalette::Base), TFormulaFeedbackView::kTint);
  f.Slider()->setValue(50);
  QCoreApplication::processEvents();
  QVERIFY(z->palette().color(QPalette::Base) != TFormulaFeedbackView::kTint);
  // The tooltip has to go with the tint, so that nothing of the error remains after a t that
  // renders.
  QVERIFY(z->toolTip().isEmpty());
}

VELTRANE_GUI_TEST(AnimateWindowTest)
#include "AnimateWindowTest.moc"
