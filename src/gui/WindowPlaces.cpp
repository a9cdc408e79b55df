#include "gui/WindowPlaces.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "gui/ControlPanel.h"

namespace veltrane {

namespace {

constexpr const char* kPanelKey = "windows/panel";
constexpr const char* kViewKey = "windows/view";

void RestoreWindow(QWidget& Window, const char* Key) {
  const QVariant place = QSettings().value(Key);
  if (!place.canConvert<QPoint>()) return;
  const QPoint topLeft = place.toPoint();
  // The window's top-left corner and caption must be on a screen to be reached.
  if (QGuiApplication::screenAt(topLeft + QPoint(20, 10)) == nullptr) return;
  Window.move(topLeft);
}

}  // namespace

TWindowPlaces::TWindowPlaces(TControl_Panel& Panel) : QObject(&Panel), panel_(Panel) {
  connect(&panel_, &TControl_Panel::HandlerStarted, this, [this](const QString& Handler) {
    if (Handler == "Exit") Keep();
  });
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &TWindowPlaces::Keep);
}

void TWindowPlaces::Restore() {
  RestoreWindow(panel_, kPanelKey);
  RestoreWindow(*panel_.ViewWindow(), kViewKey);
}

// Written through at once: Exit ends the program without unwinding.
void TWindowPlaces::Keep() {
  QSettings settings;
  settings.setValue(kPanelKey, panel_.pos());
  settings.setValue(kViewKey, panel_.ViewWindow()->pos());
  settings.sync();
}

}  // namespace veltrane
