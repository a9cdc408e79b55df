// The desktop program's windows for the benchmarks, made once in main after
// the application: a plotter and its control panel, whose creation opens the
// view window, with hooks that neither block nor end the process.
#pragma once

#include <QApplication>

#include "engine/Plotter.h"
#include "gui/AngleSpinBox.h"
#include "gui/ControlPanel.h"

namespace veltrane {

struct TProgram {
  TProgram() : Panel(Plotter, Hooks()) {
    Panel.show();
    QObject::connect(&Panel, &TControl_Panel::HandlerStarted, [this] { ++Renderings; });
    Alfa = Panel.findChild<TAngleSpinBox*>("SpinEditAlfa");
    Alfa->setFocus();
    QApplication::processEvents();
  }
  static TPanelHooks Hooks() {
    TPanelHooks h;
    h.ShowError = [](const QString& Message) { qFatal("%s", qPrintable(Message)); };
    h.Sleep = [](int) {};
    h.EndProgram = [](int) {};
    return h;
  }

  TPlotter Plotter;
  TControl_Panel Panel;
  TAngleSpinBox* Alfa = nullptr;
  int Renderings = 0;  // handlers run
};

// Made in main, after the application and gone before it.
inline TProgram* TheProgram = nullptr;

inline TProgram& Program() {
  return *TheProgram;
}

}  // namespace veltrane
