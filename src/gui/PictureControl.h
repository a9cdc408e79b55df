// The picture's own mouse and keys. A drag with the left button turns the
// view, the surface following the hand; the wheel zooms the picture window
// about its centre, or with Ctrl changes the eye's distance; with the picture
// focused (a click on it) the arrow keys turn, + and - zoom, F fits the
// window to the surface and Home brings back the initial view. Each event only sets the view it
// asks for; the panel renders it once per pass of the event loop, for the latest one.
#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPoint>

#include "engine/Plotter.h"
#include "gui/OncePerPass.h"
#include "gui/ViewFields.h"
#include "panel/ViewChange.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace veltrane {

class TControl_Panel;

class TPictureControl : public QObject {
  Q_OBJECT

 public:
  // Watches Image, which owns it: its cursor, tooltip, focus and events.
  TPictureControl(TControl_Panel& Panel, QWidget* Image);

  void ShowInitialView();
  // The picture window that shows the whole surface as last drawn, with a
  // margin (FitWindow); nothing changes when there is nothing to fit.
  void FitToSurface();

 signals:
  // A drag has begun; the renderings until it ends are its own.
  void DragStarted();
  // A drag has ended, its last view rendered.
  void DragEnded();
  // The wheel or a key has asked for a zoom, rendered at the next pass.
  void Zoomed();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool MousePress(const QMouseEvent& Event);
  bool MouseMove(const QMouseEvent& Event);
  bool MouseRelease(const QMouseEvent& Event);
  bool Wheel(const QWheelEvent& Event);
  bool KeyPress(const QKeyEvent& Event);

  void Turn(const TTurn& Wanted);
  // Positive notches zoom in; Distance: the eye's distance, not the window.
  void Zoom(int Notches, bool Distance);
  // Asks for the window that WindowFor gives for the picture's aspect (its
  // height over its width), as a zoom does.
  void SetWindow(const std::function<std::optional<TWindowEdges>(double Aspect)>& WindowFor);
  void RenderPending();

  // The angles asked for so far: the pending ones, else the panel's.
  TViewAngles Angles() const;

  QWidget* image_;
  const TPlotter& plotter_;  // its last rendering is what Fit fits
  TViewFields fields_;
  TViewRequest pending_;
  TOncePerPass render_;
  std::optional<TDragTurn> drag_;
  QPoint last_position_;
  int wheel_remainder_ = 0;  // wheel units short of a notch
};

}  // namespace veltrane
