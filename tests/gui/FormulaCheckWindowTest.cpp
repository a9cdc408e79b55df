// The "Formula check" window: opened from both context menus and by its
// shortcut, which no other action and no standard key of the platform
// holds; following the formula and number fields as they are typed, and the
// texts of a panel set without a keystroke once its handler has run.
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QTest>
#include <memory>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/FormulaCheckWindow.h"
#include "gui/PanelFileActions.h"

using namespace veltrane;

namespace {

// Gives the first action whose text matches once its mnemonic ampersands are removed, or null if
// none does. text() returns a copy, so remove() leaves the action itself unchanged.
QAction* FindCheckAction(const QList<QAction*>& Actions) {
  for (QAction* action : Actions) {
    if (action->text().remove('&') == "Formula check\u2026") return action;
  }
  return nullptr;
}

// Every action of the panel and the view window, their children's included.
QList<QAction*> AllActions(TPanelFixture& Fixture) {
  // findChildren goes by object parentage at any depth, so this also reaches actions that no menu
  // lists.
  return Fixture.Panel().findChildren<QAction*>() + Fixture.View().findChildren<QAction*>();
}

// Selecting first makes the first key replace the old text. The keys arrive one by one, so the
// field also passes through each unfinished text, such as "s*" on the way to "s*r".
void TypeInto(QLineEdit* Edit, const QString& Text) {
  Edit->selectAll();
  QTest::keyClicks(Edit, Text);
}

}  // namespace

// Each test builds its own fixture and actions, so no text or open window carries over from one to
// the next.
class FormulaCheckWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void bothContextMenusAndTheShortcutOpenTheOneWindow();
  void theShortcutIsNoOtherActionsAndNoStandardKey();
  void followsTheFieldsAsTheyAreTyped();
  void followsAPanelSetWithoutAKeystroke();
};

void FormulaCheckWindowTest::bothContextMenusAndTheShortcutOpenTheOneWindow() {
  TPanelFixture fixture;
  TPanelFileActions actions(fixture.Panel());
  std::unique_ptr<QMenu> menu(actions.MakeContextMenu());
  QAction* fromPanel = FindCheckAction(menu->actions());
  QVERIFY(fromPanel != nullptr);
  // The same pointer is expected, not just the same text: two actions holding one shortcut would
  // make it ambiguous, and Qt would trigger neither.
  QCOMPARE(FindCheckAction(fixture.View().Image()->actions()), fromPanel);
  QCOMPARE(fromPanel->shortcut(), QKeySequence(TFormulaCheckWindow::kShortcut));

  // Qt matches a shortcut only in an active window, so the panel must be active before the keys
  // are sent.
  QVERIFY(fixture.ShowActive());
  QTest::keySequence(&fixture.Panel(), QKeySequence(TFormulaCheckWindow::kShortcut));
  const QList<TFormulaCheckWindow*> windows = fixture.Panel().findChildren<TFormulaCheckWindow*>();
  QCOMPARE(windows.size(), 1);
  TFormulaCheckWindow* window = windows.front();
  QVERIFY(window->isVisible());
  QCOMPARE(window->windowType(), Qt::Tool);
  QCOMPARE(window->windowTitle(), QString("Formula check"));
  window->close();
  // The closed window must come back as the same object; the pointer taken above is used again,
  // and the count must stay at one.
  fromPanel->trigger();
  QVERIFY(window->isVisible());
  QCOMPARE(fixture.Panel().findChildren<TFormulaCheckWindow*>().size(), 1);
  // Opening renders nothing.
  QCOMPARE(fixture.Handlers(), QStringList{});
}

void FormulaCheckWindowTest::theShortcutIsNoOtherActionsAndNoStandardKey() {
  TPanelFixture fixture;
  TPanelFileActions actions(fixture.Panel());
  const QKeySequence shortcut(TFormulaCheckWindow::kShortcut);
  const QAction* check = FindCheckAction(AllActions(fixture));
  QVERIFY(check != nullptr);
  for (const QAction* action : AllActions(fixture)) {
    // Excluded by identity, so a second action with the same text would still be checked.
    if (action != check)
      QVERIFY2(!action->shortcuts().contains(shortcut), qPrintable(action->text()));
  }
  // Walks the enum by reflection; keyBindings answers for the platform the test runs on, and a
  // failure prints the key's enum name.
  const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
  for (int i = 0; i < keys.keyCount(); ++i) {
    const auto key = static_cast<QKeySequence::StandardKey>(keys.value(i));
    QVERIFY2(!QKeySequence::keyBindings(key).contains(shortcut), keys.key(i));
  }
}

void FormulaCheckWindowTest::followsTheFieldsAsTheyAreTyped() {
  TPanelFixture fixture;
  TPanelFileActions actions(fixture.Panel());
  // trigger() needs no active window, so the fixture is never shown here. It has to come before
  // findChild, which looks for the window it opens.
  FindCheckAction(AllActions(fixture))->trigger();
  const auto* window = fixture.Panel().findChild<TFormulaCheckWindow*>();
  // The default panel reads as typed.
  QVERIFY(
      window->Text().contains("x(r,s) = 2*sin(r)*(4+2*cos(s))\n"
                              "reads as 2*sin(r)*(4+2*cos(s))\nNo trap."));
  QVERIFY(window->Text().contains("Number fields\nEach holds a number."));

  TypeInto(fixture.Control<QLineEdit>("EditRovZ"), "s*r");
  QVERIFY(window->Text().contains("z(r,s) = s*r\nreads as sqr(0.00000000000000000001)\n"));
  QVERIFY(window->Text().contains("\"s*r\" is read as the function sqr"));
  QVERIFY(window->Text().contains("It reads neither r nor s"));
  TypeInto(fixture.Control<QLineEdit>("EditR2"), "pi");
  QVERIFY(window->Text().contains("The r2 field's \"pi\" is not a number: it is read as 0"));
  // The same factors in the other order read as a product, and the sqr warning must go with the
  // text that caused it.
  TypeInto(fixture.Control<QLineEdit>("EditRovZ"), "r*s");
  QVERIFY(window->Text().contains("z(r,s) = r*s\nreads as r*s\nNo trap."));
  QVERIFY(!window->Text().contains("sqr"));
}

void FormulaCheckWindowTest::followsAPanelSetWithoutAKeystroke() {
  TPanelFixture fixture;
  TPanelFileActions actions(fixture.Panel());
  FindCheckAction(AllActions(fixture))->trigger();
  const auto* window = fixture.Panel().findChild<TFormulaCheckWindow*>();
  TPanelState panel = fixture.Panel().PanelState();
  panel.EditRovY = "sin(r)^2";
  fixture.Panel().SetPanelState(panel);
  // The check comes after this handler run, because setting the state involves no typing for the
  // window to follow.
  fixture.Panel().Plocha();
  // The two readings differ in value: at r = 3, sin(r^2) is about 0.41, while the square of sin(3)
  // is about 0.02.
  QVERIFY(window->Text().contains("y(r,s) = sin(r)^2\nreads as sin(r^2)\n"));
  QVERIFY(window->Text().contains("sin takes the whole power"));
}

VELTRANE_GUI_TEST(FormulaCheckWindowTest)
#include "FormulaCheckWindowTest.moc"
