// The view window's menu bar: File, Edit, View, Surface and Help, holding
// the very actions of the context menus (so that the two never differ) and
// the panel's own buttons and handlers, with the platform's standard keys.
#pragma once

#include <QObject>

class QAction;

namespace veltrane {

class TControl_Panel;
class TPanelFileActions;
class TPanelHistory;
class TPictureFollowsWindow;

class TViewMenus : public QObject {
  Q_OBJECT

 public:
  TViewMenus(TControl_Panel& Panel, TPanelFileActions& Files, TPanelHistory& History);

  QAction* ExitAction() const { return exit_; }
  QAction* StartAction() const { return start_; }
  QAction* WholeSurfaceAction() const { return whole_surface_; }
  QAction* InitialViewAction() const { return initial_view_; }
  QAction* GettingStartedAction() const { return getting_started_; }
  TPictureFollowsWindow* PictureFollowsWindow() const { return follows_window_; }

 private:
  void FillFile(TPanelFileActions& Files);
  void FillEdit(TPanelHistory& History);
  void FillView();
  void FillSurface(TPanelFileActions& Files);
  void FillHelp(TPanelFileActions& Files);
  QAction* AddWindowAction(const QString& Text, const QKeySequence& Keys);

  TControl_Panel& panel_;
  QAction* exit_ = nullptr;
  QAction* start_ = nullptr;
  QAction* whole_surface_ = nullptr;
  QAction* initial_view_ = nullptr;
  QAction* fit_ = nullptr;
  QAction* getting_started_ = nullptr;
  TPictureFollowsWindow* follows_window_ = nullptr;
};

}  // namespace veltrane
