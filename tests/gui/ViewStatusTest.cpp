// The view window's status bar: what the last rendering did, its first
// formula message, a fault by its formula or fields, the pause of the
// progressive rendering and the copy of the picture; the error box is
// shown as before.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/PictureActions.h"
#include "gui/ViewStatus.h"

using namespace veltrane;

class ViewStatusTest : public QObject {
  Q_OBJECT

 private slots:
  void aRenderingIsTold_data();
  void aRenderingIsTold();
  void thePauseAndTheCopyAreTold();
};

void ViewStatusTest::aRenderingIsTold_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("said");   // a pattern of the status bar's whole text
  QTest::addColumn<QString>("boxed");  // the error box's message, empty when none
  QTest::newRow("drawn") << "EditRovZ"
                         << "2*sin(s)"
                         << "^1,722 facets drawn in \\d+ ms$"
                         << "";
  QTest::newRow("a formula message")
      << "EditRovZ"
      << "ln(r)"
      << "^z\\(r,s\\)= Z\u00e1porn\u00fd argument logaritmu at r = -3.14, s = 3.14, and at \\d+ "
         "other points \u2014 1,722 facets drawn in \\d+ ms$"
      << "";
  QTest::newRow("a fault in a formula")
      << "EditRovZ"
      << "0^(-1)"
      << "^Stopped: Floating point division by zero, evaluating z\\(r,s\\)= 0\\^\\(-1\\) at "
         "r = -3.139999999999418, s = 3.139999999999418$"
      << "Floating point division by zero";
  QTest::newRow("a fault beyond the formulas")
      << "EditRovZ"
      << "exp(1000*r)"
      << "^Stopped: Floating point overflow, finding the facet's distance from the eye at "
         "r = 0.392499999999925, s = 3.139999999999418$"
      << "Floating point overflow";
  QTest::newRow("limits refused")
      << "EditR2"
      << "-3.14"
      << "^Stopped: The r limits .* change the r limits \\(r= from, r= to\\)\\.$"
      << "The r limits";
}

void ViewStatusTest::aRenderingIsTold() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, said);
  QFETCH(QString, boxed);
  TPanelFixture fixture;
  TViewStatus status(fixture.Panel(), fixture.Plotter());
  fixture.Control<QLineEdit>(field.toUtf8())->setText(text);
  fixture.Panel().Plocha();
  QCOMPARE(status.Text(), QString("Drawing\u2026"));  // until the loop takes over again
  QCoreApplication::processEvents();
  QVERIFY2(QRegularExpression(said).match(status.Text()).hasMatch(), qPrintable(status.Text()));
  // The tooltip says the same, a formula's message with its meaning.
  const QString glossed =
      QString(status.Text())
          .replace("logaritmu at", "logaritmu (the logarithm of a value of 1e-10 or less) at");
  QCOMPARE(status.Tip(), glossed);
  if (boxed.isEmpty()) {
    QVERIFY(fixture.Errors.isEmpty());
  } else {
    // The box says what it always said: the message alone.
    QCOMPARE(fixture.Errors.size(), 1);
    QVERIFY2(fixture.Errors[0].startsWith(boxed), qPrintable(fixture.Errors[0]));
    QVERIFY(!fixture.Errors[0].contains("r= from") && !fixture.Errors[0].contains("evaluating"));
  }
}

void ViewStatusTest::thePauseAndTheCopyAreTold() {
  TPanelFixture fixture;
  TViewStatus status(fixture.Panel(), fixture.Plotter());
  QStringList duringSleeps;
  fixture.OnSleep = [&] { duringSleeps << status.Text(); };
  fixture.Panel().Sroubuj();
  QCOMPARE(duringSleeps, QStringList{"Pausing\u2026"});
  QCoreApplication::processEvents();
  QVERIFY2(status.Text().contains("facets drawn"), qPrintable(status.Text()));
  fixture.Panel().PictureActions()->CopyAction()->trigger();
  QCOMPARE(status.Text(), QString("Picture copied"));
}

VELTRANE_GUI_TEST(ViewStatusTest)
#include "ViewStatusTest.moc"
