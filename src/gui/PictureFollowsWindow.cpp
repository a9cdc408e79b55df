#include "gui/PictureFollowsWindow.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QScreen>

#include "common/ViewSize.h"
#include "gui/ControlPanel.h"

namespace veltrane {

namespace {
// The smallest picture side a window is shrunk to when its screen is small.
constexpr int kLeastFittedSide = 100;
}  // namespace

TPictureFollowsWindow::TPictureFollowsWindow(TControl_Panel& Panel)
    : QObject(&Panel), panel_(Panel), follow_([this] { Follow(); }) {
  action_ = new QAction(tr("Picture follows &window"), this);
  action_->setCheckable(true);
  connect(action_, &QAction::toggled, this, &TPictureFollowsWindow::Toggled);
  connect(&panel_, &TControl_Panel::HandlerStarted, this, [this](const QString& Handler) {
    if (Handler == "Plocha" || Handler == "Sroubuj") drawn_ = true;
  });
  panel_.ViewWindow()->Client()->installEventFilter(this);
}

bool TPictureFollowsWindow::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::Resize && action_->isChecked()) follow_.Ask();
  return QObject::eventFilter(Watched, Event);
}

void TPictureFollowsWindow::Toggled(bool /*On*/) {
  follow_.Ask();
}

void TPictureFollowsWindow::FitOnScreen() {
  const QScreen* screen = panel_.ViewWindow()->screen();
  if (screen != nullptr) FitInto(screen->availableGeometry().size());
}

void TPictureFollowsWindow::FitInto(QSize Room) {
  TViewWindow& view = *panel_.ViewWindow();
  const QSize frame = view.frameGeometry().size();
  if (frame.width() <= Room.width() && frame.height() <= Room.height()) return;
  const QSize furniture = frame - QSize(view.ClientWidth(), view.ClientHeight());
  const QSize client = (Room - furniture).expandedTo(QSize(kLeastFittedSide, kLeastFittedSide));
  action_->setChecked(true);
  view.SetClientSize(std::min(client.width(), view.ClientWidth()),
                     std::min(client.height(), view.ClientHeight()));
}

// The top edge is derived, and the picture drawn, as a drag draws it: a
// field that does not read, or a formula that faults, leaves the picture as
// far as it got, with no message box on each step of the resize.
void TPictureFollowsWindow::Follow() {
  TViewWindow& view = *panel_.ViewWindow();
  const QSize wanted = action_->isChecked() ? QSize(view.ClientWidth(), view.ClientHeight())
                                            : QSize(kViewSize, kViewSize);
  if (wanted.isEmpty() || wanted == view.ImageSize()) return;
  view.SetImageSize(wanted.width(), wanted.height());
  try {
    panel_.DeriveY2();
    if (drawn_) panel_.RenderWholeSurface();
  } catch (...) {
    return;  // the status bar and the fields say what went wrong
  }
}

}  // namespace veltrane
