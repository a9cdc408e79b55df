// Start-up: the command line, the toolkit, the program's single objects, the
// control panel (whose creation opens the view window), its file actions,
// its history and the view window's menus and status bar, the windows'
// places of the last run (a view too large for its screen made to fit it),
// the panel file given on the command line, then the event loop.
#include <QApplication>
#include <QGuiApplication>

#include "app/CommandLine.h"
#include "common/Version.h"
#include "engine/Plotter.h"
#include "gui/ControlPanel.h"
#include "gui/FormulaFeedbackView.h"
#include "gui/PanelFileActions.h"
#include "gui/PanelHistory.h"
#include "gui/PictureFollowsWindow.h"
#include "gui/ViewMenus.h"
#include "gui/ViewStatus.h"
#include "gui/WindowPlaces.h"

int main(int argc, char* argv[]) {
  if (const auto status = veltrane::AnswerBeforeToolkit(argc, argv)) return *status;
  QApplication application(argc, argv);
  const veltrane::TStartFile start = veltrane::ReadStartFile(QApplication::arguments());
  if (start.ExitStatus) return *start.ExitStatus;
  // The settings remembered between runs: ~/.config/Veltrane/Veltrane.conf.
  QApplication::setOrganizationName("Veltrane");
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
  veltrane::TWindowPlaces places(controlPanel);
  places.Restore();
  menus.PictureFollowsWindow()->FitOnScreen();
  places.KeepOnScreen();
  controlPanel.show();
  // "veltrane FILE" starts with the file's panel, rendered once.
  if (!start.Path.isEmpty()) panelFiles.OpenFile(start.Path);
  return QApplication::exec();
}
