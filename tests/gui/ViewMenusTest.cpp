// The view window's menu bar: its five menus hold the very actions of both
// context menus, with the platform's standard keys, and its own items run
// the panel's handlers.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/PictureActions.h"

using namespace veltrane;

namespace {

// Every action of the menu bar, its submenus' too.
QList<QAction*> MenuBarActions(TViewWindow& View) {
  // A breadth-first walk: each action taken from the front is kept, and its submenu's actions join
  // the back of the queue. The result thus holds the menu titles and separators as well as the
  // items.
  QList<QAction*> found;
  QList<QAction*> waiting = View.menuBar()->actions();
  while (!waiting.isEmpty()) {
    QAction* action = waiting.takeFirst();
    found << action;
    if (action->menu() != nullptr) waiting << action->menu()->actions();
  }
  return found;
}

// Looks at one menu's own items, not into submenus, and returns null when none matches. text()
// returns a copy, so taking out the mnemonic's '&' leaves the action itself unchanged.
QAction* MenuItem(TViewWindow& View, TViewMenu Menu, const QString& Text) {
  for (QAction* action : View.Menu(Menu)->actions())
    if (action->text().remove('&') == Text) return action;
  return nullptr;
}

}  // namespace

class ViewMenusTest : public QObject {
  Q_OBJECT

 private slots:
  void theMenusAreThere();
  void theMenusHoldTheContextMenusOwnActions();
  void theStandardKeys_data();
  void theStandardKeys();
  void theMenusOwnItemsRunThePanelsHandlers();
};

void ViewMenusTest::theMenusAreThere() {
  TDesktopFixture desktop;
  QStringList titles;
  for (QAction* action : desktop.Fixture.View().menuBar()->actions())
    titles << action->text().remove('&');
  // The inner parentheses keep the macro from taking the commas between the braces as separators
  // of its own arguments.
  QCOMPARE(titles, (QStringList{"File", "Edit", "View", "Surface", "Help"}));
}

// The same objects, so that a menu and a context menu never differ.
void ViewMenusTest::theMenusHoldTheContextMenusOwnActions() {
  TDesktopFixture desktop;
  TViewWindow& view = desktop.Fixture.View();
  const QList<QAction*> inMenus = MenuBarActions(view);
  for (QAction* action : view.Image()->actions()) {
    if (!action->isSeparator()) QVERIFY2(inMenus.contains(action), qPrintable(action->text()));
  }
  // The test owns the menu it asked for and deletes it at the end of the function.
  std::unique_ptr<QMenu> panelMenu(desktop.Files.MakeContextMenu());
  QStringList examples;
  for (QAction* action : panelMenu->actions()) {
    if (action->isSeparator()) continue;
    // An item with a submenu is not looked up by identity. The texts below it are collected
    // instead and compared with those under File, Examples, where their order counts too.
    if (action->menu() == nullptr) {
      QVERIFY2(inMenus.contains(action), qPrintable(action->text()));
      continue;
    }
    for (QAction* example : action->menu()->actions())
      examples << example->text();
  }
  QAction* examplesItem = MenuItem(view, TViewMenu::File, "Examples");
  QVERIFY(examplesItem != nullptr);
  QStringList menuExamples;
  for (QAction* example : examplesItem->menu()->actions())
    menuExamples << example->text();
  QCOMPARE(menuExamples, examples);
}

// The enums travel as int, which Qt Test can store without further declaration, and
// theStandardKeys casts them back. The item's text also names the row.
void ViewMenusTest::theStandardKeys_data() {
  QTest::addColumn<int>("menu");
  QTest::addColumn<QString>("item");
  QTest::addColumn<int>("keys");  // QKeySequence::StandardKey
  const auto row = [](TViewMenu Menu, const char* Item, QKeySequence::StandardKey Keys) {
    QTest::newRow(Item) << static_cast<int>(Menu) << QString(Item) << static_cast<int>(Keys);
  };
  row(TViewMenu::File, "Open...", QKeySequence::Open);
  row(TViewMenu::File, "Save", QKeySequence::Save);
  row(TViewMenu::File, "Save As...", QKeySequence::SaveAs);
  row(TViewMenu::File, "Exit", QKeySequence::Quit);
  row(TViewMenu::Edit, "Undo", QKeySequence::Undo);
  row(TViewMenu::Edit, "Redo", QKeySequence::Redo);
  row(TViewMenu::Edit, "Copy picture", QKeySequence::Copy);
  row(TViewMenu::Help, "Getting started", QKeySequence::HelpContents);
}

// Each item answers every binding the platform gives its standard key, and
// keys of its own where the platform gives none.
void ViewMenusTest::theStandardKeys() {
  QFETCH(int, menu);
  QFETCH(QString, item);
  QFETCH(int, keys);
  TDesktopFixture desktop;
  QAction* action = MenuItem(desktop.Fixture.View(), static_cast<TViewMenu>(menu), item);
  QVERIFY(action != nullptr);
  const QList<QKeySequence> bindings =
      QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(keys));
  // The list of bindings may be empty on a platform, and then the loop below checks nothing. This
  // line still demands at least one key for the item.
  QVERIFY(!action->shortcuts().isEmpty());
  for (const QKeySequence& binding : bindings)
    QVERIFY2(action->shortcuts().contains(binding), qPrintable(binding.toString()));
}

// trigger() runs the connected handlers before it returns, so each result can be checked at once.
// Exit comes last, since it ends the fixture's program.
void ViewMenusTest::theMenusOwnItemsRunThePanelsHandlers() {
  TDesktopFixture desktop;
  TViewWindow& view = desktop.Fixture.View();
  MenuItem(view, TViewMenu::Surface, "Draw whole surface")->trigger();
  MenuItem(view, TViewMenu::Surface, "Start")->trigger();
  // "Draw whole surface" leads to Plocha and "Start" to Sroubuj, in the order triggered. Exactly
  // one sleep is expected from the two runs together.
  QCOMPARE(desktop.Fixture.Handlers(), (QStringList{"Plocha", "Sroubuj"}));
  QCOMPARE(desktop.Fixture.Sleeps, std::vector<int>{3000});  // the progressive pause

  MenuItem(view, TViewMenu::Help, "Getting started")->trigger();
  MenuItem(view, TViewMenu::Help, "Formula help")->trigger();
  QCOMPARE(desktop.Shown, (QStringList{"Getting started", "Formula help"}));

  // The status is still empty here, which shows that none of the earlier items ended the program
  // and that the 0 below comes from Exit.
  QVERIFY(!desktop.Fixture.EndStatus);
  MenuItem(view, TViewMenu::File, "Exit")->trigger();  // nothing changed: nothing asked
  QCOMPARE(desktop.Fixture.EndStatus, std::optional<int>(0));
  // This is the view's state as recorded at the end, so it is read only after the end status has
  // been confirmed.
  QVERIFY(!desktop.Fixture.ViewVisibleAtEnd);
}

VELTRANE_GUI_TEST(ViewMenusTest)
#include "ViewMenusTest.moc"
