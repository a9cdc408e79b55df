// A formula longer than its field can be read whole: the field's tooltip
// shows all of it, in lines, above the formula feedback's own message.
#include <QLineEdit>
#include <QTest>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/WholeTextTips.h"

using namespace veltrane;

class WholeTextTipsTest : public QObject {
  Q_OBJECT

 private slots:
  void aCutTextIsShownWhole();
};

void WholeTextTipsTest::aCutTextIsShownWhole() {
  TPanelFixture fixture;
  QLineEdit* z = fixture.Control<QLineEdit>("EditRovZ");
  z->setText("2*sin(s)");
  QCOMPARE(TWholeTextTips::TipFor(*z), QString());  // it fits: no tip of its own

  const QString formula = QString("sin(r)+").repeated(30) + "r";  // 211 characters
  z->setText(formula);
  const QString tip = TWholeTextTips::TipFor(*z);
  QCOMPARE(QString(tip).remove('\n'), formula);
  for (const QString& line : tip.split('\n'))
    QVERIFY(line.size() <= 80);

  z->setToolTip("the feedback's message");
  QVERIFY(TWholeTextTips::TipFor(*z).endsWith("\n\nthe feedback's message"));
}

VELTRANE_GUI_TEST(WholeTextTipsTest)
#include "WholeTextTipsTest.moc"
