// Panel files in the desktop program: saving and opening, refusals that
// leave the panel as it was, the Examples menu, the formula help and the
// formula fields' feedback.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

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
  QFile File(Path);
  QVERIFY(File.open(QIODevice::WriteOnly));
  File.write(Bytes);
}

// The picture's "Exact occlusion" item.
QAction* ExactItem(TFileFixture& F) {
  for (QAction* Action : F.Fixture.View().Image()->actions())
    if (Action->text() == "Exact occlusion") return Action;
  return nullptr;
}

QAction* FindAction(QMenu* Menu, const QString& Text) {
  for (QAction* Action : Menu->actions()) {
    if (Action->text().remove('&') == Text) return Action;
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
  void theBuildFolderHoldsTheExamplesWhereTheProgramLooks();
  void formulaHelpShowsTheLanguageSummary();
  void aFailingFormulaIsTintedUntilItNoLongerFails();
};

// The texts and the occlusion are saved, and an opened file gives both
// back, the "Exact occlusion" item with them.
void PanelFilesTest::savingAndOpeningGiveBackTheTextsAndThePicture() {
  TFileFixture F;
  F.Edit("EditRovZ")->setText("r*s/5+\xC5\x99");  // ř: not the evaluator's letter, but kept
  F.Edit("EditR1")->setText("-2");
  QAction* exact = ExactItem(F);
  QVERIFY(exact != nullptr);
  exact->setChecked(true);
  F.Answer = F.Path("mine");  // the extension is added
  F.Actions.SaveAs();
  QCOMPARE(F.Questions, QStringList{"save"});
  QVERIFY(QFile::exists(F.Path("mine.veltrane")));
  QFile saved(F.Path("mine.veltrane"));
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QVERIFY(saved.readAll().contains("\n  \"occlusion\": \"exact\"\n"));
  QCOMPARE(F.Caption(), QString("Veltrane \u2013 mine.veltrane"));

  F.Edit("EditRovZ")->setText("0");
  const TPanelState Saved = F.Fixture.Panel().PanelState();
  F.Actions.Save();  // into the same file, asking nothing
  QCOMPARE(F.Questions, QStringList{"save"});
  F.Edit("EditRovZ")->setText("1");
  exact->setChecked(false);
  F.Fixture.ClearLog();
  F.Fixture.Plotter().Draw3D.ClearImage(0, 0, 0);

  QVERIFY(F.Actions.OpenFile(F.Path("mine.veltrane")));
  QVERIFY(SameTexts(F.Fixture.Panel().PanelState(), Saved));
  QVERIFY(exact->isChecked());
  QCOMPARE(F.Fixture.Plotter().Occlusion, TOcclusion::Exact);
  QCOMPARE(F.Fixture.Handlers(), QStringList{"Plocha"});
  // The picture is the panel's, drawn once.
  TPlotter Fresh;
  Fresh.Occlusion = TOcclusion::Exact;
  TNullHost Host;
  Fresh.Plocha(Saved, Host);
  QCOMPARE(std::memcmp(Fresh.Draw3D.Bits(), F.Fixture.Plotter().Draw3D.Bits(),
                       static_cast<size_t>(Fresh.Draw3D.BytesPerLine()) * 600),
           0);
  QVERIFY(F.Fixture.Errors.isEmpty());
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
  TFileFixture F;
  F.Edit("EditRovX")->setText("r");
  ExactItem(F)->setChecked(true);
  F.Fixture.ClearLog();
  const TPanelState Before = F.Fixture.Panel().PanelState();
  const QString Caption = F.Caption();
  QString Path = F.Dir.path();
  if (!bytes.isEmpty()) {
    Path = F.Path("bad.veltrane");
    WriteFile(Path, bytes);
  }
  F.Answer = Path;
  F.Actions.Open();
  QCOMPARE(F.Fixture.Errors.size(), 1);
  QVERIFY2(F.Fixture.Errors[0].contains(message), qPrintable(F.Fixture.Errors[0]));
  QVERIFY(SameTexts(F.Fixture.Panel().PanelState(), Before));
  QVERIFY(ExactItem(F)->isChecked());
  QCOMPARE(F.Fixture.Plotter().Occlusion, TOcclusion::Exact);
  QCOMPARE(F.Caption(), Caption);
  QVERIFY(F.Fixture.Handlers().isEmpty());
  QVERIFY(F.Actions.CurrentPath().isEmpty());
}

void PanelFilesTest::theShortcutsWorkInBothWindows() {
  TFileFixture F;
  for (QWidget* Window :
       {static_cast<QWidget*>(&F.Fixture.Panel()), static_cast<QWidget*>(&F.Fixture.View())}) {
    QStringList Keys;
    for (QAction* Action : Window->actions())
      Keys << Action->shortcut().toString();
    QVERIFY(Keys.contains("Ctrl+O"));
    QVERIFY(Keys.contains("Ctrl+S"));
    QVERIFY(Keys.contains("Ctrl+Shift+S"));
  }
  F.Fixture.View().show();
  F.Fixture.View().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&F.Fixture.View()));
  QTest::keyClick(&F.Fixture.View(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(F.Questions, QStringList{"open"});  // Answer is empty: cancelled
}

void PanelFilesTest::theExamplesMenuOpensAnExampleByItsTitle() {
  TFileFixture F;
  std::unique_ptr<QMenu> Menu(F.Actions.MakeContextMenu());
  for (const char* Item : {"Open...", "Save", "Save As...", "Examples", "Formula help"})
    QVERIFY2(FindAction(Menu.get(), Item) != nullptr, Item);
  QMenu* Examples = FindAction(Menu.get(), "Examples")->menu();
  QStringList Titles;
  for (QAction* Action : Examples->actions())
    Titles << Action->text();
  QVERIFY(Titles.size() >= 12);
  QStringList Sorted = Titles;
  std::sort(Sorted.begin(), Sorted.end(),
            [](const QString& A, const QString& B) { return A.localeAwareCompare(B) < 0; });
  QCOMPARE(Titles, Sorted);

  ExactItem(F)->setChecked(true);
  F.Fixture.ClearLog();
  FindAction(Examples, "Klein bottle (figure 8)")->trigger();
  QVERIFY(!ExactItem(F)->isChecked());  // the file names no occlusion: the painter's
  QCOMPARE(F.Edit("EditRovZ")->text(), QString("(sin(r/2)*sin(s)+cos(r/2)*sin(2*s))*2"));
  QCOMPARE(F.Edit("EditY2")->text(), QString("10.00"));  // derived: the file has no y2
  QCOMPARE(F.Fixture.Handlers(), (QStringList{"SetY2", "Plocha"}));
  QCOMPARE(F.Caption(), QString("Veltrane \u2013 klein-bottle.veltrane"));
  // A spin box takes its text without a rendering of its own.
  F.Fixture.ClearLog();
  FindAction(Examples, "M\u00f6bius strip")->trigger();
  QCOMPARE(F.Fixture.Control("SpinEditBeta")->property("text").toString(), QString("40"));
  QCOMPARE(F.Fixture.Handlers(), (QStringList{"SetY2", "Plocha"}));
  QCOMPARE(F.Fixture.Runs().back().Panel.SpinEditBeta, std::string("40"));
  // An example is not saved over: Save asks for a name of the user's own.
  F.Answer = F.Path("my-klein.veltrane");
  F.Actions.Save();
  QCOMPARE(F.Questions, QStringList{"save"});
  QVERIFY(QFile::exists(F.Path("my-klein.veltrane")));
}

// A program run from its build folder finds the example panels where an
// installed one does, share/veltrane/examples beside its bin/: the build
// copies every one of them there, and no path of the source tree is built in.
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
  TFileFixture F;
  std::unique_ptr<QMenu> Menu(F.Actions.MakeContextMenu());
  FindAction(Menu.get(), "Formula help")->trigger();
  QCOMPARE(F.Shown, QStringList{QString::fromUtf8(FormulaLanguageSummary())});
}

void PanelFilesTest::aFailingFormulaIsTintedUntilItNoLongerFails() {
  TFileFixture F;
  TFormulaFeedbackView View(F.Fixture.Panel(), F.Fixture.Plotter());
  const QColor Plain = F.Edit("EditRovY")->palette().color(QPalette::Base);
  F.Edit("EditRovX")->setText("ln(r+1)");
  F.Fixture.Panel().Plocha();
  QCOMPARE(F.Edit("EditRovX")->palette().color(QPalette::Base), TFormulaFeedbackView::kTint);
  QCOMPARE(F.Edit("EditRovX")->toolTip(),
           QString::fromUtf8("Z\xC3\xA1porn\xC3\xBD argument logaritmu (the logarithm of a value "
                             "of 1e-10 or less) at r = -3.14, s = 3.14, and at 615 other points"));
  QCOMPARE(F.Edit("EditRovY")->palette().color(QPalette::Base), Plain);
  QVERIFY(F.Edit("EditRovY")->toolTip().isEmpty());

  F.Edit("EditRovX")->setText("r");
  F.Fixture.Panel().Sroubuj();
  QCOMPARE(F.Edit("EditRovX")->palette().color(QPalette::Base), Plain);
  QVERIFY(F.Edit("EditRovX")->toolTip().isEmpty());
}

QTEST_MAIN(PanelFilesTest)
#include "PanelFilesTest.moc"
