// Panel files in the desktop program: Open (Ctrl+O), Save (Ctrl+S) and Save
// As (Ctrl+Shift+S) in both windows, and the panel's context menu with them,
// the Examples submenu, the formula language in brief, the "Animate t"
// window and the "Formula check" window; the last three are in the
// picture's context menu as well. Open, Exit and closing the view window ask
// before they discard changes not saved: the panel differs from the one last
// opened or saved (the one at start counts as saved). An example opened is a
// step that Undo takes back.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "gui/AnimateWindow.h"
#include "gui/PanelSnapshot.h"

class QAction;
class QMenu;
class QPoint;

namespace veltrane {

class TControl_Panel;

class TPanelFileActions : public QObject {
  Q_OBJECT

 public:
  // What the user is asked: a file to open, or a name to save as; an empty
  // text when they cancel. The program takes file dialogs; a test its own.
  using TAskPath = std::function<QString(bool ForSaving, const QString& Suggested)>;
  // Shows a text in a message box; the program's is modal.
  using TShowText = std::function<void(const QString& Title, const QString& Text)>;

  explicit TPanelFileActions(TControl_Panel& Panel, TAskPath AskPath = {}, TShowText ShowText = {});

  // Sets every control to the file's texts and renders the whole surface
  // once. A file that cannot be taken whole is refused with a message and
  // leaves the panel as it was. An example (AsExample) is not saved over:
  // Save asks for a name. An open "Animate t" window pauses and follows the
  // file's t.
  bool OpenFile(const QString& Path, bool AsExample = false);
  bool SaveFile(const QString& Path);

  void Open();
  // Whether the panel is saved in the end.
  bool Save();
  bool SaveAs();
  void ShowFormulaHelp();
  // Shows a text as the formula help is shown.
  void ShowText(const QString& Title, const QString& Text) { show_text_(Title, Text); }
  // Opens the one "Animate t" window, or raises it when it is open.
  void ShowAnimateWindow();

  // The panel's context menu, built afresh each time it opens.
  QMenu* MakeContextMenu();
  // Fills Menu with the examples, each opening its panel.
  void FillExamples(QMenu* Menu);

  // Whether the panel differs from the one last opened or saved.
  bool HasUnsavedChanges() const;
  // Asks, when the panel has unsaved changes, whether to save them (Save),
  // drop them (Discard) or keep working (Cancel); true when the changes may
  // go: saved, discarded, or none.
  bool MayDiscard();

  QAction* OpenAction() const { return open_; }
  QAction* SaveAction() const { return save_; }
  QAction* SaveAsAction() const { return save_as_; }
  QAction* AnimateAction() const { return animate_; }
  QAction* FormulaCheckAction() const { return check_; }
  QAction* HelpAction() const { return help_; }

  const QString& CurrentPath() const { return path_; }

  // The "Animate t" window, once it has been opened.
  TAnimateWindow* AnimateWindow() const { return animate_window_; }

 protected:
  // Closing the view window asks before it discards changes.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QAction* AddAction(const QString& Text, const QKeySequence& Keys,
                     const std::function<void()>& Run);
  void ShowContextMenu(const QPoint& Where);
  void SetCaption(const QString& FileName);

  TControl_Panel& panel_;
  TAskPath ask_path_;
  TShowText show_text_;
  QAction* open_;
  QAction* save_;
  QAction* save_as_;
  QAction* animate_;
  QAction* check_;
  QAction* help_;
  QPointer<TAnimateWindow> animate_window_;
  QString path_;          // the file Save writes; empty: Save asks
  std::string title_;     // the title of the file opened, kept when saved
  TPanelSnapshot saved_;  // the panel last opened or saved
};

}  // namespace veltrane
