// "Picture follows window", an item of the View menu, off at the start:
// while it is on, the picture is the view window's client area in size (in
// the screen's own pixels), its top edge derived by SetY2 for that size, and
// a picture on show is drawn again, as the whole surface, once per pass of
// the event loop however fast the window is dragged larger. While it is off,
// resizing the window moves nothing; turning it off brings back the picture
// of the view's own size. A view window too large for its screen (a large
// scale factor) is made to fit it, with the item on.
#pragma once

#include <QObject>
#include <QSize>

#include "gui/OncePerPass.h"

class QAction;

namespace veltrane {

class TControl_Panel;

class TPictureFollowsWindow : public QObject {
  Q_OBJECT

 public:
  explicit TPictureFollowsWindow(TControl_Panel& Panel);

  QAction* Action() const { return action_; }
  // Shrinks a view window that its screen's free area cannot hold whole to
  // that area, the picture following it; a window that fits is left alone.
  void FitOnScreen();
  // The same for a free area of the size Room.
  void FitInto(QSize Room);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Toggled(bool On);
  // Sizes the picture as the item asks, and draws it again when it changed
  // and a picture is on show.
  void Follow();

  TControl_Panel& panel_;
  QAction* action_;
  TOncePerPass follow_;
  bool drawn_ = false;  // a rendering has put a picture on show
};

}  // namespace veltrane
