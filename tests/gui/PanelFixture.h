// A control panel with its own plotter and with hooks that record instead of
// blocking: errors, sleeps and the end of the program are collected, and so
// is every handler run with the panel texts it saw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "engine/Plotter.h"
#include "gui/ControlPanel.h"
#include "gui/PanelFileActions.h"
#include "gui/PanelHistory.h"
#include "gui/ViewMenus.h"

namespace veltrane {

// Counts the paint events a widget receives, as its event filter.
class TPaintCounter : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// Answers the next message box that opens by clicking Button, as the user
// would, and keeps its text in Text when given; the box is found while it
// runs its own event loop.
void AnswerNextMessageBox(QMessageBox::StandardButton Button, QString* Text = nullptr);

struct THandlerRun {
  QString Handler;
  TPanelState Panel;
};

class TPanelFixture {
 public:
  // RealErrorBox: keep the platform's modal message box instead of recording.
  explicit TPanelFixture(bool RealErrorBox = false);

  TControl_Panel& Panel() { return *panel_; }
  TViewWindow& View() { return *panel_->ViewWindow(); }
  TPlotter& Plotter() { return *plotter_; }

  template <typename TWidget = QWidget>
  TWidget* Control(const char* Name) {
    return panel_->findChild<TWidget*>(Name);
  }

  // Shows the panel and makes it the active window, so that focus changes
  // between its controls raise focus events.
  bool ShowActive();

  // The handlers run so far, by name, and the texts one input had for each.
  QStringList Handlers() const;
  QStringList SpinAlfaTexts() const;  // of the Plocha runs
  void ClearLog() { runs_.clear(); }

  std::vector<THandlerRun> Runs() const { return runs_; }
  QStringList Errors;
  std::vector<int> Sleeps;
  std::function<void()> OnSleep;  // runs inside the handler's sleep
  std::optional<int> EndStatus;
  bool ViewVisibleAtEnd = true;

 private:
  std::unique_ptr<TPlotter> plotter_;
  std::unique_ptr<TControl_Panel> panel_;
  std::vector<THandlerRun> runs_;
};

// The raster's rows, without any padding at their ends.
std::vector<uint8_t> RasterRows(const TDraw3D& Draw3D);

// One view-angle change (Up in SpinEditAlfa): a whole-surface rendering with
// the panel as it is.
void ChangeAngle(TPanelFixture& Fixture);

// The panel with everything the program adds to it: file actions whose
// questions the test answers (Answer is the path given to the next one), its
// history and the view window's menus.
class TDesktopFixture {
 public:
  TDesktopFixture();

  TPanelFixture Fixture;
  TPanelFileActions Files;
  TPanelHistory History;
  TViewMenus Menus;
  QString Answer;
  QStringList Questions;  // "open" or "save", in order
  QStringList Shown;      // the texts shown, by their titles
};

}  // namespace veltrane
