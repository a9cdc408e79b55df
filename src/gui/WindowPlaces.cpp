/*
 * Saves the top-left corners of the panel and the view window and brings them back in a later run.
 * Restore passes over a place that is absent or on no screen; KeepOnScreen is a separate step that
 * pushes each window into its screen's free area, judged by its present frame.
 */
#include "gui/WindowPlaces.h"

#include <algorithm>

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
  // With nothing stored the QVariant is invalid and the window stays where it is.
  if (!place.canConvert<QPoint>()) return;
  const QPoint topLeft = place.toPoint();
  // The window's top-left corner and caption must be on a screen to be reached.
  if (QGuiApplication::screenAt(topLeft + QPoint(20, 10)) == nullptr) return;
  Window.move(topLeft);
}

void MoveOntoScreen(QWidget& Window) {
  const QScreen* screen = Window.screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = Window.frameGeometry();
  QPoint topLeft = frame.topLeft();
  // With a free area 1920 wide from 0 and a frame 400 wide, x = 1800 becomes 1520. A frame wider
  // than the area ends at the left edge, because max is applied last.
  topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - frame.width())));
  topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - frame.height())));
  if (topLeft != frame.topLeft()) Window.move(topLeft);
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

void TWindowPlaces::KeepOnScreen() {
  MoveOntoScreen(panel_);
  MoveOntoScreen(*panel_.ViewWindow());
}

// Written through at once: Exit ends the program without unwinding.
void TWindowPlaces::Keep() {
  QSettings settings;
  // For a window, pos() counts the frame as move() does, so a restored window does not creep.
  settings.setValue(kPanelKey, panel_.pos());
  settings.setValue(kViewKey, panel_.ViewWindow()->pos());
  settings.sync();
}

}  // namespace veltrane
