// Panel files in the desktop program: saving and opening, refusals that
// leave the panel as it was, the Examples menu, the formula help and the
// formula fields' feedback.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "calcul/LanguageSummary.h"
#include "gui/ExampleList.h"
#include "gui/FormulaFeedbackView.h"
#include "gui/PanelFileActions.h"
#include "panel/PanelFields.h"

using namespace veltrane;

namespace {

// The file actions of a fixture's panel, with the questions answered by the
// test: Answer is the path given to the next question.
struct TFileFixture {
  TFileFixture()
      : Actions(
            Fixture.Panel(),
            [this](bool ForSaving, const QString&) {
              Questions << (ForSaving ? "save" : "open");
              return Answer;
            },
            [this](const QString&, const QString& Text) { Shown << Text; }) {}

  QLineEdit* Edit(const char* Name) { return Fixture.Control<QLineEdit>(Name); }
  QString Caption() { return Fixture.View().windowTitle(); }
  QString Path(const char* Name) const { return Dir.filePath(Name); }

  TPanelFixture Fixture;
  TPanelFileActions Actions;
  QTemporaryDir Dir;
  QString Answer;
  QStringList Questions;
  QStringList Shown;
};

void WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile file(Path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(Bytes);
}

// The picture's "Exact occlusion" item.
QAction* ExactItem(TFileFixture& F) {
  for (QAction* action : F.Fixture.View().Image()->actions())
    if (action->text() == "Exact occlusion") return action;
  return nullptr;
}

QAction* FindAction(QMenu* Menu, const QString& Text) {
  for (QAction* action : Menu->actions()) {
    if (action->text().remove('&') == Text) return action;
  }
  return nullptr;
}

}  // namespace

class PanelFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("VELTRANE_EXAMPLES_DIR", VELTRANE_EXAMPLES_DIR); }
  void savingAndOpeningGiveBackTheTextsAndThePicture();
  void aRefusedFileLeavesThePanelAsItWas_data();
  void aRefusedFileLeavesThePanelAsItWas();
  void theShortcutsWorkInBothWindows();
  void theExamplesMenuOpensAnExampleByItsTitle();
  void theFormulaHelpKeepsItsLines();
  void theBuildFolderHoldsTheExamplesWhereTheProgramLooks();
  void formulaHelpShowsTheLanguageSummary();
  void aFailingFormulaIsTintedUntilItNoLongerFails();
};

// The texts and the occlusion are saved, and an opened file gives both
// back, the "Exact occlusion" item with them.
void PanelFilesTest::savingAndOpeningGiveBackTheTextsAndThePicture() {
  TFileFixture f;
  f.Edit("EditRovZ")->setText("r*s/5+\xC5\x99");  // ř: not the evaluator's letter, but kept
  f.Edit("EditR1")->setText("-2");
  QAction* exact = ExactItem(f);
  QVERIFY(exact != nullptr);
  exact->setChecked(true);
  f.Answer = f.Path("mine");  // the extension is added
  f.Actions.SaveAs();
  QCOMPARE(f.Questions, QStringList{"save"});
  QVERIFY(QFile::exists(f.Path("mine.veltrane")));
  QFile savedFile(f.Path("mine.veltrane"));
  QVERIFY(savedFile.open(QIODevice::ReadOnly));
  QVERIFY(savedFile.readAll().contains("\n  \"occlusion\": \"exact\"\n"));
  QCOMPARE(f.Caption(), QString("Veltrane \u2013 mine.veltrane"));

  f.Edit("EditRovZ")->setText("0");
  const TPanelState saved = f.Fixture.Panel().PanelState();
  f.Actions.Save();  // into the same file, asking nothing
  QCOMPARE(f.Questions, QStringList{"save"});
  f.Edit("EditRovZ")->setText("1");
  exact->setChecked(false);
  f.Fixture.ClearLog();
  f.Fixture.Plotter().Draw3D.ClearImage(0, 0, 0);

  QVERIFY(f.Actions.OpenFile(f.Path("mine.veltrane")));
  QVERIFY(SameTexts(f.Fixture.Panel().PanelState(), saved));
  QVERIFY(exact->isChecked());
  QCOMPARE(f.Fixture.Plotter().Occlusion, TOcclusion::Exact);
  QCOMPARE(f.Fixture.Handlers(), QStringList{"Plocha"});
  // The picture is the panel's, drawn once.
  TPlotter fresh;
  fresh.Occlusion = TOcclusion::Exact;
  TNullHost host;
  fresh.Plocha(saved, host);
  QCOMPARE(std::memcmp(fresh.Draw3D.Bits(), f.Fixture.Plotter().Draw3D.Bits(),
                       static_cast<size_t>(fresh.Draw3D.BytesPerLine()) * 600),
           0);
  QVERIFY(f.Fixture.Errors.isEmpty());
}

void PanelFilesTest::aRefusedFileLeavesThePanelAsItWas_data() {
  QTest::addColumn<QByteArray>("bytes");  // empty: the path is not a file
  QTest::addColumn<QString>("message");
  QTest::newRow("a folder") << QByteArray() << "it is a folder";
  QTest::newRow("not JSON") << QByteArray("{\"format\": ") << "not JSON at line 1";
  QTest::newRow("another version") << QByteArray(R"({"format": "veltrane-panel", "version": 3})")
                                   << "\"version\" is the number 3";
  QTest::newRow("a number for a field")
      << QByteArray(R"({"format": "veltrane-panel", "version": 1, "x": "r", "alpha": 40})")
      << "\"alpha\" holds the number 40";
  QTest::newRow("another occlusion")
      << QByteArray(R"({"format": "veltrane-panel", "version": 1, "occlusion": "z-buffer"})")
      << "\"occlusion\" is \"z-buffer\", not \"painter\" or \"exact\"";
  QTest::newRow("longer than its field holds")
      << QByteArray(R"({"format": "veltrane-panel", "version": 1, "x": ")") +
             QByteArray(40000, 'r') + "\"}"
      << "the text of \"x\" is longer than its field holds";
}

void PanelFilesTest::aRefusedFileLeavesThePanelAsItWas() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, message);
  TFileFixture f;
  f.Edit("EditRovX")->setText("r");
  ExactItem(f)->setChecked(true);
  f.Fixture.ClearLog();
  const TPanelState before = f.Fixture.Panel().PanelState();
  const QString caption = f.Caption();
  QString path = f.Dir.path();
  if (!bytes.isEmpty()) {
    path = f.Path("bad.veltrane");
    WriteFile(path, bytes);
  }
  f.Answer = path;
  AnswerNextMessageBox(QMessageBox::Discard);  // the changes above
  f.Actions.Open();
  QCOMPARE(f.Fixture.Errors.size(), 1);
  QVERIFY2(f.Fixture.Errors[0].contains(message), qPrintable(f.Fixture.Errors[0]));
  QVERIFY(SameTexts(f.Fixture.Panel().PanelState(), before));
  QVERIFY(ExactItem(f)->isChecked());
  QCOMPARE(f.Fixture.Plotter().Occlusion, TOcclusion::Exact);
  QCOMPARE(f.Caption(), caption);
  QVERIFY(f.Fixture.Handlers().isEmpty());
  QVERIFY(f.Actions.CurrentPath().isEmpty());
}

void PanelFilesTest::theShortcutsWorkInBothWindows() {
  TFileFixture f;
  for (QWidget* window :
       {static_cast<QWidget*>(&f.Fixture.Panel()), static_cast<QWidget*>(&f.Fixture.View())}) {
    QStringList keys;
    for (QAction* action : window->actions())
      keys << action->shortcut().toString();
    QVERIFY(keys.contains("Ctrl+O"));
    QVERIFY(keys.contains("Ctrl+S"));
    QVERIFY(keys.contains("Ctrl+Shift+S"));
  }
  f.Fixture.View().show();
  f.Fixture.View().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f.Fixture.View()));
  QTest::keyClick(&f.Fixture.View(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(f.Questions, QStringList{"open"});  // Answer is empty: cancelled
}

void PanelFilesTest::theExamplesMenuOpensAnExampleByItsTitle() {
  TFileFixture f;
  std::unique_ptr<QMenu> menu(f.Actions.MakeContextMenu());
  for (const char* item : {"Open...", "Save", "Save As...", "Examples", "Formula help"})
    QVERIFY2(FindAction(menu.get(), item) != nullptr, item);
  QMenu* examples = FindAction(menu.get(), "Examples")->menu();
  QStringList titles;
  for (QAction* action : examples->actions())
    titles << action->text();
  QVERIFY(titles.size() >= 12);
  QStringList sorted = titles;
  std::sort(sorted.begin(), sorted.end(),
            [](const QString& A, const QString& B) { return A.localeAwareCompare(B) < 0; });
  QCOMPARE(titles, sorted);

  ExactItem(f)->setChecked(true);
  f.Fixture.ClearLog();
  FindAction(examples, "Klein bottle (figure 8)")->trigger();
  QVERIFY(!ExactItem(f)->isChecked());  // the file names no occlusion: the painter's
  QCOMPARE(f.Edit("EditRovZ")->text(), QString("(sin(r/2)*sin(s)+cos(r/2)*sin(2*s))*2"));
  QCOMPARE(f.Edit("EditY2")->text(), QString("10.00"));  // derived: the file has no y2
  QCOMPARE(f.Fixture.Handlers(), (QStringList{"SetY2", "Plocha"}));
  QCOMPARE(f.Caption(), QString("Veltrane \u2013 klein-bottle.veltrane"));
  // A spin box takes its text without a rendering of its own.
  f.Fixture.ClearLog();
  FindAction(examples, "M\u00f6bius strip")->trigger();
  QCOMPARE(f.Fixture.Control("SpinEditBeta")->property("text").toString(), QString("40"));
  QCOMPARE(f.Fixture.Handlers(), (QStringList{"SetY2", "Plocha"}));
  QCOMPARE(f.Fixture.Runs().back().Panel.SpinEditBeta, std::string("40"));
  // An example is not saved over: Save asks for a name of the user's own.
  f.Answer = f.Path("my-klein.veltrane");
  f.Actions.Save();
  QCOMPARE(f.Questions, QStringList{"save"});
  QVERIFY(QFile::exists(f.Path("my-klein.veltrane")));
}

// A program run from its build folder finds the example panels where an
// installed one does, share/veltrane/examples beside its bin/: the build
// copies every one of them there, and no path of the source tree is built in.
// The platform's box shows the help line for line: no line is wrapped
// again, so no word stands alone on a line of its own.
void PanelFilesTest::theFormulaHelpKeepsItsLines() {
  TPanelFixture fixture;
  TPanelFileActions actions(fixture.Panel());
  bool wholeLines = false;
  QTimer::singleShot(0, [&wholeLines] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(box != nullptr);
    auto* label = box->findChild<QLabel*>("Text");
    int widest = 0;
    for (const QString& line : label->text().split('\n'))
      widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    wholeLines = !label->wordWrap() && label->width() >= widest &&
                 label->text() == QString::fromUtf8(FormulaLanguageSummary());
    box->accept();
  });
  actions.ShowFormulaHelp();
  QVERIFY(wholeLines);
}

void PanelFilesTest::theBuildFolderHoldsTheExamplesWhereTheProgramLooks() {
  qunsetenv("VELTRANE_EXAMPLES_DIR");
  const QString folder = ExamplesFolder();
  qputenv("VELTRANE_EXAMPLES_DIR", VELTRANE_EXAMPLES_DIR);
  QCOMPARE(folder,
           QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/veltrane/examples"));
  const std::vector<TExample> built = ListExamples(folder);
  const std::vector<TExample> source = ListExamples(VELTRANE_EXAMPLES_DIR);
  QVERIFY(!source.empty());
  QCOMPARE(built.size(), source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    QCOMPARE(built[i].Title, source[i].Title);
    QCOMPARE(QFileInfo(built[i].Path).fileName(), QFileInfo(source[i].Path).fileName());
  }
}

void PanelFilesTest::formulaHelpShowsTheLanguageSummary() {
  TFileFixture f;
  std::unique_ptr<QMenu> menu(f.Actions.MakeContextMenu());
  FindAction(menu.get(), "Formula help")->trigger();
  QCOMPARE(f.Shown, QStringList{QString::fromUtf8(FormulaLanguageSummary())});
}

void PanelFilesTest::aFailingFormulaIsTintedUntilItNoLongerFails() {
  TFileFixture f;
  TFormulaFeedbackView view(f.Fixture.Panel(), f.Fixture.Plotter());
  const QColor plain = f.Edit("EditRovY")->palette().color(QPalette::Base);
  f.Edit("EditRovX")->setText("ln(r+1)");
  f.Fixture.Panel().Plocha();
  QCOMPARE(f.Edit("EditRovX")->palette().color(QPalette::Base), TFormulaFeedbackView::kTint);
  QCOMPARE(f.Edit("EditRovX")->toolTip(),
           QString::fromUtf8("Z\xC3\xA1porn\xC3\xBD argument logaritmu (the logarithm of a value "
                             "of 1e-10 or less) at r = -3.14, s = 3.14, and at 615 other points"));
  QCOMPARE(f.Edit("EditRovY")->palette().color(QPalette::Base), plain);
  QVERIFY(f.Edit("EditRovY")->toolTip().isEmpty());

  f.Edit("EditRovX")->setText("r");
  f.Fixture.Panel().Sroubuj();
  QCOMPARE(f.Edit("EditRovX")->palette().color(QPalette::Base), plain);
  QVERIFY(f.Edit("EditRovX")->toolTip().isEmpty());
}

VELTRANE_GUI_TEST(PanelFilesTest)
#include "PanelFilesTest.moc"
