// Start-up: the toolkit, the program's single objects, the control panel
// (whose creation opens the view window), then the event loop.
#include <QApplication>
#include <QGuiApplication>
#include <QtGlobal>

#include "engine/Plotter.h"
#include "gui/ControlPanel.h"

int main(int argc, char* argv[]) {
  // The windows are laid out in screen pixels and the picture is 600 x 600
  // of them: no scaling for the screen's resolution.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication application(argc, argv);
  QApplication::setApplicationName("Veltrane");
  // Ties the windows to the installed veltrane.desktop entry (its icon and
  // name in the task bar, under Wayland as well).
  QGuiApplication::setDesktopFileName("veltrane");

  veltrane::TPlotter plotter;  // Draw3D's raster, CalculForm, Facets
  veltrane::TControlPanel controlPanel(plotter);
  controlPanel.show();
  return QApplication::exec();
}
