// Changes not saved: Exit, Open and closing the view window ask first, and
// each answer does what it says: Save saves and goes on, Discard goes on,
// Cancel leaves everything as it was. A panel as last opened or saved, or as
// at start, asks nothing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "GuiTest.h"
#include "PanelFixture.h"

using namespace veltrane;

class UnsavedWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void eachAnswerDoesWhatItSays_data();
  void eachAnswerDoesWhatItSays();
  void aPanelAsSavedAsksNothing();
};

void UnsavedWorkTest::eachAnswerDoesWhatItSays_data() {
  QTest::addColumn<QString>("action");  // exit, open, close
  QTest::addColumn<int>("answer");      // the button clicked
  QTest::addColumn<bool>("nameGiven");  // the save question answered
  QTest::addColumn<QStringList>("questions");
  QTest::addColumn<bool>("goesOn");  // the action ran to its end
  const auto save = static_cast<int>(QMessageBox::Save);
  const auto discard = static_cast<int>(QMessageBox::Discard);
  const auto cancel = static_cast<int>(QMessageBox::Cancel);
  for (const QString action : {"exit", "open", "close"}) {
    const QStringList opened = action == "open" ? QStringList{"open"} : QStringList{};
    const QByteArray name = action.toUtf8();
    QTest::newRow(name + ", save")
        << action << save << true << QStringList{"save"} + opened << true;
    QTest::newRow(name + ", save, no name")
        << action << save << false << QStringList{"save"} << false;
    QTest::newRow(name + ", discard") << action << discard << true << opened << true;
    QTest::newRow(name + ", cancel") << action << cancel << true << QStringList{} << false;
  }
}

void UnsavedWorkTest::eachAnswerDoesWhatItSays() {
  QFETCH(QString, action);
  QFETCH(int, answer);
  QFETCH(bool, nameGiven);
  QFETCH(QStringList, questions);
  QFETCH(bool, goesOn);
  QTemporaryDir dir;
  const QString path = dir.filePath("mine.veltrane");
  if (action == "open") {  // the file opened, unless saved over first
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "veltrane-panel", "version": 1, "z": "s"})");
  }
  TDesktopFixture desktop;
  TPanelFixture& fixture = desktop.Fixture;
  fixture.Control<QLineEdit>("EditRovZ")->setText("r*r");
  QVERIFY(desktop.Files.HasUnsavedChanges());
  desktop.Answer = nameGiven ? path : QString();

  QString asked;
  AnswerNextMessageBox(static_cast<QMessageBox::StandardButton>(answer), &asked);
  if (action == "exit") fixture.Panel().Exit();
  if (action == "open") desktop.Files.Open();
  if (action == "close") fixture.View().close();

  QCOMPARE(asked, QString("The panel has changes that are not saved."));
  QCOMPARE(desktop.Questions, questions);
  const bool saved = answer == QMessageBox::Save && nameGiven;
  QFile file(path);
  QCOMPARE(file.open(QIODevice::ReadOnly) && file.readAll().contains("r*r"), saved);
  if (action == "exit") QCOMPARE(fixture.EndStatus.has_value(), goesOn);
  if (action == "close") QCOMPARE(fixture.View().isVisible(), !goesOn);
  // Open takes the file, the one just saved or the one there.
  if (action == "open") {
    const QString z = fixture.Control<QLineEdit>("EditRovZ")->text();
    QCOMPARE(z, QString(goesOn && !saved ? "s" : "r*r"));
  }
  QCOMPARE(desktop.Files.HasUnsavedChanges(), !saved && !(action == "open" && goesOn));
  QVERIFY(fixture.Errors.isEmpty());
}

void UnsavedWorkTest::aPanelAsSavedAsksNothing() {
  QTemporaryDir dir;
  TDesktopFixture desktop;
  TPanelFixture& fixture = desktop.Fixture;
  QVERIFY(!desktop.Files.HasUnsavedChanges());  // the panel at start
  QLineEdit* z = fixture.Control<QLineEdit>("EditRovZ");
  z->setText("r*r");
  QVERIFY(desktop.Files.SaveFile(dir.filePath("saved.veltrane")));
  QVERIFY(!desktop.Files.HasUnsavedChanges());
  z->setText("r");
  QVERIFY(desktop.Files.HasUnsavedChanges());
  z->setText("r*r");  // back as saved
  QVERIFY(!desktop.Files.HasUnsavedChanges());
  fixture.Panel().SetOcclusion(TOcclusion::Exact);
  QVERIFY(desktop.Files.HasUnsavedChanges());
  fixture.Panel().SetOcclusion(TOcclusion::Painter);
  fixture.Panel().Exit();  // no box: none answered, and none waits
  QCOMPARE(fixture.EndStatus, std::optional<int>(0));
}

VELTRANE_GUI_TEST(UnsavedWorkTest)
#include "UnsavedWorkTest.moc"
