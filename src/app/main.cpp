// Start-up: the toolkit, the program's single objects, the control panel
// (whose creation opens the view window), its file actions, its history and
// the view window's menus and status bar, the panel file given on the command line, then
// the event loop.
#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "common/Version.h"
#include "engine/Plotter.h"
#include "gui/ControlPanel.h"
#include "gui/FormulaFeedbackView.h"
#include "gui/PanelFileActions.h"
#include "gui/PanelHistory.h"
#include "gui/ViewMenus.h"
#include "gui/ViewStatus.h"

namespace {

// --version is answered before the toolkit starts, so that it needs no
// display.
bool AsksForVersion(int Argc, char* Argv[]) {
  for (int i = 1; i < Argc; ++i) {
    if (std::strcmp(Argv[i], "--version") == 0) return true;
  }
  return false;
}

int PrintVersion() {
  std::printf("veltrane %s\n", veltrane::kVersion);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (AsksForVersion(argc, argv)) return PrintVersion();
  QApplication application(argc, argv);
  QApplication::setApplicationName("Veltrane");
  QApplication::setApplicationVersion(veltrane::kVersion);
  // Ties the windows to the installed veltrane.desktop entry (its icon and
  // name in the task bar, under Wayland as well).
  QGuiApplication::setDesktopFileName("veltrane");

  veltrane::TPlotter plotter;  // Draw3D's raster, CalculForm, Facets
  veltrane::TControl_Panel controlPanel(plotter);
  veltrane::TPanelFileActions panelFiles(controlPanel);
  veltrane::TFormulaFeedbackView formulaFeedback(controlPanel, plotter);
  veltrane::TPanelHistory history(controlPanel);
  veltrane::TViewMenus menus(controlPanel, panelFiles, history);
  veltrane::TViewStatus status(controlPanel, plotter);
  controlPanel.show();
  // "veltrane FILE" starts with the file's panel, rendered once.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) panelFiles.OpenFile(arguments.last());
  return QApplication::exec();
}
