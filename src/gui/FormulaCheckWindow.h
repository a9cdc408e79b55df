// The "Formula check" window: each of the three formulas as the evaluator
// reads it (its read-back, itself a formula) with a warning for each trap,
// and the number fields whose text is not wholly a number. It follows the
// panel's fields as they are typed, and after every handler (an opened file
// sets the fields without a keystroke).
#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QTextEdit;

namespace veltrane {

class TControl_Panel;

class TFormulaCheckWindow : public QWidget {
  Q_OBJECT

 public:
  // The shortcut of the action that opens it.
  static inline const char* const kShortcut = "Ctrl+Shift+C";

  // A tool window of Parent's; shown by the caller.
  TFormulaCheckWindow(TControl_Panel& Panel, QWidget* Parent);

  // The action "Formula check…", owned by Owner, whose shortcut works in
  // the panel and the view window: it opens the one window of Panel, or
  // raises it.
  static QAction* MakeOpeningAction(TControl_Panel& Panel, QObject* Owner);

  // The window's text as shown, without its layout.
  QString Text() const;

  // Reads the panel's texts again and shows what they read as.
  void Refresh();

  // Moves the window below the panel and the view, within the panel's screen.
  void PlaceBelowPanel();

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  TControl_Panel& panel_;
  QTextEdit* report_;
};

}  // namespace veltrane
