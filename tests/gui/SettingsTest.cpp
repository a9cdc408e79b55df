// What the program remembers between runs, in a settings folder of the
// test's own: the save dialog's size and anti-aliasing, the last folder,
// and the windows' places, each taken back only when it still makes sense.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/PictureActions.h"
#include "gui/RememberedChoices.h"
#include "gui/WindowPlaces.h"

using namespace veltrane;

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init() { QSettings().clear(); }
  void theDialogsChoicesAreRemembered();
  void theSaveDialogOpensWithTheLastChoices();
  void theWindowsPlacesAreRemembered();
  void aWindowTooLargeForItsPlaceIsMovedOntoTheScreen();

 private:
  QTemporaryDir settings_folder_;
};

// Never the user's own settings.
void SettingsTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_folder_.path());
  QCoreApplication::setOrganizationName("VeltraneTest");
  QCoreApplication::setApplicationName("SettingsTest");
  QVERIFY(QSettings().fileName().startsWith(settings_folder_.path()));
}

void SettingsTest::theDialogsChoicesAreRemembered() {
  QCOMPARE(RememberedPictureChoice().Scale, 1);  // nothing remembered yet
  QVERIFY(!RememberedPictureChoice().Antialiased);
  RememberPictureChoice({.Scale = 4, .Antialiased = true});
  QCOMPARE(RememberedPictureChoice().Scale, 4);
  QVERIFY(RememberedPictureChoice().Antialiased);
  QSettings().setValue("picture/scale", 3);  // not one the dialog offers
  QCOMPARE(RememberedPictureChoice().Scale, 1);

  QCOMPARE(RememberedFolder(), QDir::homePath());
  QTemporaryDir folder;
  RememberFolderOf(folder.filePath("torus.veltrane"));
  QCOMPARE(RememberedFolder(), folder.path());
  QVERIFY(folder.remove());
  QCOMPARE(RememberedFolder(), QDir::homePath());  // gone
}

// "Save picture…" with the platform's dialogs: the size dialog shows the
// last choices; cancelled, it asks for no file and remembers nothing new.
void SettingsTest::theSaveDialogOpensWithTheLastChoices() {
  RememberPictureChoice({.Scale = 2, .Antialiased = true});
  TPanelFixture fixture;
  int shownScale = 0;
  bool shownSmooth = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    shownScale = dialog->findChild<QComboBox*>()->currentData().toInt();
    shownSmooth = dialog->findChild<QCheckBox*>()->isChecked();
    dialog->findChild<QComboBox*>()->setCurrentIndex(0);
    dialog->reject();
  });
  fixture.Panel().PictureActions()->SaveAction()->trigger();
  QCOMPARE(shownScale, 2);
  QVERIFY(shownSmooth);
  QCOMPARE(RememberedPictureChoice().Scale, 2);
}

void SettingsTest::theWindowsPlacesAreRemembered() {
  {
    TPanelFixture fixture;
    TWindowPlaces places(fixture.Panel());
    fixture.Panel().move(50, 60);
    fixture.View().move(150, 70);
    fixture.Panel().Exit();  // keeps them as the program ends
    QCOMPARE(fixture.EndStatus, std::optional<int>(0));
  }
  {
    TPanelFixture fixture;
    TWindowPlaces places(fixture.Panel());
    places.Restore();
    QCOMPARE(fixture.Panel().pos(), QPoint(50, 60));
    QCOMPARE(fixture.View().pos(), QPoint(150, 70));
  }
  // A place off every screen (another monitor, gone) is not taken.
  QSettings().setValue("windows/view", QPoint(-5000, 40));
  TPanelFixture fixture;
  TWindowPlaces places(fixture.Panel());
  places.Restore();
  QCOMPARE(fixture.View().pos(), QPoint(400, 40));
  QCOMPARE(fixture.Panel().pos(), QPoint(50, 60));
}

// The view, 600 wide at 400, passes the right edge of an 800-pixel screen:
// it moves left until it fits, and up to the screen's top when it is taller
// than the room below its place. The panel fits and stays.
void SettingsTest::aWindowTooLargeForItsPlaceIsMovedOntoTheScreen() {
  TPanelFixture fixture;
  TViewWindow& view = fixture.View();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  const QRect area = view.screen()->availableGeometry();
  QVERIFY(view.frameGeometry().right() > area.right());  // the test's premise
  TWindowPlaces places(fixture.Panel());
  places.KeepOnScreen();
  const QRect frame = view.frameGeometry();
  QCOMPARE(frame.right(), area.right());
  QCOMPARE(frame.top(), std::max(area.top(), std::min(40, area.bottom() + 1 - frame.height())));
  QCOMPARE(fixture.Panel().pos(), QPoint(1, 118));
}

VELTRANE_GUI_TEST(SettingsTest)
#include "SettingsTest.moc"
