/*
 * Turns mouse, wheel and key events on the picture into one pending view request, which is later
 * handed to the panel's fields to be shown. The event filter passes each event to a handler; the
 * handler merges new angles, a window or a distance into the request and asks for a rendering.
 * Steps start from what is already pending and fall back on the fields, so several events before
 * one rendering add up instead of overwriting each other.
 */
#include "gui/PictureControl.h"

#include <functional>
#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "common/FloatError.h"
#include "gui/ControlPanel.h"
#include "output/FitWindow.h"

namespace veltrane {

namespace {

constexpr const char* kHowTo =
    "Drag to turn the surface; the wheel zooms, Ctrl+wheel changes the perspective.\n"
    "After a click on the picture: the arrow keys turn, + and - zoom, F fits the surface, "
    "Home shows the initial view.";

}  // namespace

TPictureControl::TPictureControl(TControl_Panel& Panel, QWidget* Image)
    : QObject(Image), image_(Image), plotter_(Panel.Plotter()), fields_(Panel), render_([this] {
        RenderPending();
      }) {
  image_->setCursor(Qt::OpenHandCursor);
  image_->setToolTip(kHowTo);
  // Without a focus policy a click would not give the picture the focus, and its key events would
  // go elsewhere.
  image_->setFocusPolicy(Qt::ClickFocus);
  image_->installEventFilter(this);
}

// Returning true keeps the event from the picture widget itself; false lets it be handled as
// usual.
bool TPictureControl::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched != image_) return false;
  switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // a second press soon after the first
      return MousePress(static_cast<const QMouseEvent&>(*Event));
    case QEvent::MouseMove:
      return MouseMove(static_cast<const QMouseEvent&>(*Event));
    case QEvent::MouseButtonRelease:
      return MouseRelease(static_cast<const QMouseEvent&>(*Event));
    case QEvent::Wheel:
      return Wheel(static_cast<const QWheelEvent&>(*Event));
    case QEvent::KeyPress:
      return KeyPress(static_cast<const QKeyEvent&>(*Event));
    case QEvent::ToolTip:
      return drag_.has_value();  // no tooltip over the hand that turns
    default:
      return false;
  }
}

bool TPictureControl::MousePress(const QMouseEvent& Event) {
  if (Event.button() != Qt::LeftButton) return false;
  // The drag starts from the angles asked for so far, so a key turn not yet rendered is kept.
  drag_.emplace(Angles());
  last_position_ = Event.position().toPoint();
  image_->setCursor(Qt::ClosedHandCursor);
  emit DragStarted();
  return true;
}

bool TPictureControl::MouseMove(const QMouseEvent& Event) {
  if (!drag_) return false;
  const QPoint position = Event.position().toPoint();
  // The exchange stores the new position while yielding the old one: from (120, 85) to (130, 80)
  // the motion is (10, -5), and the next move counts from (130, 80).
  const QPoint motion = position - std::exchange(last_position_, position);
  drag_->MoveBy(motion.x(), motion.y());
  Turn({drag_->Angles(), drag_->Direction()});
  return true;
}

bool TPictureControl::MouseRelease(const QMouseEvent& Event) {
  // Releasing another button during a drag leaves the drag running.
  if (Event.button() != Qt::LeftButton || !drag_) return false;
  drag_.reset();
  image_->setCursor(Qt::OpenHandCursor);
  // The view the drag stopped at is rendered now, within the drag.
  RenderPending();
  // Sent only after the rendering, so that a listener still counts that rendering as part of the
  // drag.
  emit DragEnded();
  return true;
}

// Fine-grained wheels send parts of a notch: they add up to whole notches.
bool TPictureControl::Wheel(const QWheelEvent& Event) {
  // Summed in a wider type so that the remainder and a large delta cannot overflow. Division
  // truncates toward zero and the remainder keeps its sign: were a notch 120 units, 90 left over
  // plus 50 would give one notch and leave 20.
  const long long units = static_cast<long long>(wheel_remainder_) + Event.angleDelta().y();
  const auto notches = static_cast<int>(units / kWheelNotch);
  wheel_remainder_ = static_cast<int>(units % kWheelNotch);
  if (notches != 0) Zoom(notches, Event.modifiers().testFlag(Qt::ControlModifier));
  return true;
}

bool TPictureControl::KeyPress(const QKeyEvent& Event) {
  switch (Event.key()) {
    case Qt::Key_Left:
      Turn(KeyTurn(Angles(), -1, 0));
      return true;
    case Qt::Key_Right:
      Turn(KeyTurn(Angles(), +1, 0));
      return true;
    case Qt::Key_Up:
      Turn(KeyTurn(Angles(), 0, -1));
      return true;
    case Qt::Key_Down:
      Turn(KeyTurn(Angles(), 0, +1));
      return true;
    case Qt::Key_Plus:
      Zoom(+1, /*Distance=*/false);
      return true;
    case Qt::Key_Minus:
      Zoom(-1, /*Distance=*/false);
      return true;
    case Qt::Key_Home:
      ShowInitialView();
      return true;
    case Qt::Key_F:
      FitToSurface();
      return true;
    default:
      return false;
  }
}

void TPictureControl::Turn(const TTurn& Wanted) {
  // A turn that changes nothing, such as a move back to the same angles, asks for no rendering.
  if (Wanted.Angles == Angles()) return;
  pending_.Angles = Wanted.Angles;
  pending_.Direction = Wanted.Direction;
  render_.Ask();
}

// A field that does not read as a number, or a view that would leave the
// doubles, leaves the view as it is.
void TPictureControl::Zoom(int Notches, bool Distance) {
  const double factor = ZoomFactor(Notches);
  if (!Distance) {
    SetWindow([this, factor](double Aspect) {
      return ZoomWindow(pending_.Window ? *pending_.Window : fields_.Window(), Aspect, factor);
    });
    return;
  }
  try {
    const std::optional<double> distance =
        ZoomDistance(pending_.Distance ? *pending_.Distance : fields_.Distance(), factor);
    if (!distance) return;
    pending_.Distance = distance;
  } catch (const EFloatError&) {
    return;
  }
  // Announced before the rendering is asked for, so a listener knows of the zoom before its
  // picture is drawn.
  emit Zoomed();
  render_.Ask();
}

void TPictureControl::FitToSurface() {
  SetWindow([this](double Aspect) { return FitWindow(plotter_, Aspect); });
}

// A zoom's window, or Fit's: none, a field that does not read as a number,
// or a window that would leave the doubles leaves the view as it is.
void TPictureControl::SetWindow(
    const std::function<std::optional<TWindowEdges>(double Aspect)>& WindowFor) {
  try {
    const std::optional<double> aspect = fields_.Aspect();
    if (!aspect) return;
    // Called inside the try, so a field that fails to read within WindowFor is caught here too.
    const std::optional<TWindowEdges> window = WindowFor(*aspect);
    if (!window) return;
    pending_.Window = window;
  } catch (const EFloatError&) {
    return;
  }
  emit Zoomed();
  render_.Ask();
}

void TPictureControl::ShowInitialView() {
  // Replaces the whole request, dropping turns and zooms not yet rendered.
  pending_ = TViewFields::Initial();
  render_.Ask();
}

void TPictureControl::RenderPending() {
  // A rendering asked for before a button release can find its request already shown by that
  // release.
  if (pending_.Empty()) return;
  // The request is emptied before it is shown, so one made meanwhile is kept for the next
  // rendering.
  fields_.Show(std::exchange(pending_, {}));
}

TViewAngles TPictureControl::Angles() const {
  return pending_.Angles ? *pending_.Angles : fields_.Angles();
}

}  // namespace veltrane
