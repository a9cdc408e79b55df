/*
 * Fills the view window's ready-made menus, all from the constructor. Some actions are borrowed
 * from the file, history and picture objects and only placed in a menu; others are created here
 * and connected to the panel, the picture control or a small lambda. Keys go by window:
 * AddWindowAction registers an action with both the panel and the view window, while Fit and
 * Initial view are registered with the view window alone.
 */
#include "gui/ViewMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>

#include "gui/ControlPanel.h"
#include "gui/GettingStarted.h"
#include "gui/PanelFileActions.h"
#include "gui/PanelHistory.h"
#include "gui/PictureActions.h"
#include "gui/PictureControl.h"
#include "gui/PictureFollowsWindow.h"

namespace veltrane {

TViewMenus::TViewMenus(TControl_Panel& Panel, TPanelFileActions& Files, TPanelHistory& History)
    : QObject(&Panel), panel_(Panel) {
  // The fills reach through the panel at once, so its view window, PictureActions and
  // PictureControl must exist before this object is made.
  FillFile(Files);
  FillEdit(History);
  FillView();
  FillSurface(Files);
  FillHelp(Files);
}

// An action of the menu bar whose keys work in both windows.
QAction* TViewMenus::AddWindowAction(const QString& Text, const QKeySequence& Keys) {
  auto* action = new QAction(Text, this);
  action->setShortcut(Keys);
  // A WindowShortcut fires only while a window holding the action is active, hence the action is
  // added to both windows below; a menu entry alone would leave its keys silent in the panel.
  action->setShortcutContext(Qt::WindowShortcut);
  panel_.addAction(action);
  panel_.ViewWindow()->addAction(action);
  return action;
}

void TViewMenus::FillFile(TPanelFileActions& Files) {
  QMenu* menu = panel_.ViewWindow()->Menu(TViewMenu::File);
  menu->addActions({Files.OpenAction(), Files.SaveAction(), Files.SaveAsAction()});
  Files.FillExamples(menu->addMenu(tr("&Examples")));
  menu->addSeparator();
  menu->addAction(panel_.PictureActions()->SaveAction());
  menu->addSeparator();
  // Exit as the panel's button: it asks about unsaved changes, then ends.
  // Ctrl+Q where the platform names no key of its own.
  QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
  // The call of front() below needs at least one key in the list.
  if (quitKeys.isEmpty()) quitKeys << QKeySequence("Ctrl+Q");
  exit_ = AddWindowAction(tr("E&xit"), quitKeys.front());
  // AddWindowAction set only the first key; this replaces it with the whole list, so that each
  // binding the platform has for Quit works.
  exit_->setShortcuts(quitKeys);
  connect(exit_, &QAction::triggered, &panel_, &TControl_Panel::Exit);
  menu->addAction(exit_);
}

void TViewMenus::FillEdit(TPanelHistory& History) {
  QMenu* menu = panel_.ViewWindow()->Menu(TViewMenu::Edit);
  menu->addActions({History.UndoAction(), History.RedoAction()});
  menu->addSeparator();
  menu->addAction(panel_.PictureActions()->CopyAction());
}

// F and Home over the picture fit the surface and show the first view, as the
// picture's own keys do.
void TViewMenus::FillView() {
  QMenu* menu = panel_.ViewWindow()->Menu(TViewMenu::View);
  menu->addAction(panel_.PictureActions()->ExactOcclusionAction());
  menu->addSeparator();
  initial_view_ = new QAction(tr("&Initial view"), this);
  initial_view_->setShortcut(Qt::Key_Home);
  initial_view_->setShortcutContext(Qt::WindowShortcut);
  // Not added to the panel, so the bare Home key, like F below, stays free there for the text
  // fields.
  panel_.ViewWindow()->addAction(initial_view_);
  connect(initial_view_, &QAction::triggered, panel_.PictureControl(),
          &TPictureControl::ShowInitialView);
  fit_ = new QAction(tr("&Fit"), this);
  fit_->setShortcut(Qt::Key_F);
  fit_->setShortcutContext(Qt::WindowShortcut);
  panel_.ViewWindow()->addAction(fit_);
  connect(fit_, &QAction::triggered, panel_.PictureControl(), &TPictureControl::FitToSurface);
  menu->addActions({fit_, initial_view_});
  menu->addSeparator();
  follows_window_ = new TPictureFollowsWindow(panel_);
  menu->addAction(follows_window_->Action());
}

void TViewMenus::FillSurface(TPanelFileActions& Files) {
  QMenu* menu = panel_.ViewWindow()->Menu(TViewMenu::Surface);
  // Made without keys, so unlike Draw whole surface it is not registered with either window.
  start_ = new QAction(tr("&Start"), this);
  connect(start_, &QAction::triggered, &panel_, &TControl_Panel::Sroubuj);
  whole_surface_ = AddWindowAction(tr("Draw &whole surface"), QKeySequence::Refresh);
  connect(whole_surface_, &QAction::triggered, &panel_, &TControl_Panel::Plocha);
  menu->addActions({start_, whole_surface_});
  menu->addSeparator();
  menu->addActions({Files.AnimateAction(), Files.FormulaCheckAction()});
}

void TViewMenus::FillHelp(TPanelFileActions& Files) {
  QMenu* menu = panel_.ViewWindow()->Menu(TViewMenu::Help);
  getting_started_ = AddWindowAction(tr("&Getting started"), QKeySequence::HelpContents);
  // Files is also the context object, so the connection ends with it and the captured reference is
  // not used after its death.
  connect(getting_started_, &QAction::triggered, &Files,
          [&Files] { Files.ShowText(kGettingStartedTitle, kGettingStarted); });
  menu->addActions({getting_started_, Files.HelpAction()});
  menu->addSeparator();
  connect(menu->addAction(tr("&About Veltrane")), &QAction::triggered, this, [this] {
    QMessageBox::about(panel_.ViewWindow(), tr("About Veltrane"),
                       tr("Veltrane %1\nParametric surfaces from three formulas of r and s.")
                           .arg(QCoreApplication::applicationVersion()));
  });
}

}  // namespace veltrane
