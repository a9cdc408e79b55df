#include "gui/ViewWindow.h"

#include <utility>

#include <QLayout>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>

#include "engine/Constants.h"

namespace veltrane {

namespace {
constexpr int kBevel = 1;  // the panel's raised bevel, and the image's offset inside it
}

TViewWindow::TViewWindow(TDraw3D& Draw3D, std::function<void(int)> Sleep)
    : draw3d_(Draw3D), sleep_(std::move(Sleep)) {
  setObjectName("Draw3D");
  client_ = new QWidget(this);
  client_->setObjectName("Client");
  setCentralWidget(client_);
  client_->installEventFilter(this);
  menuBar()->setObjectName("MenuBar");
  for (const char* title : {"&File", "&Edit", "&View", "&Surface", "&Help"})
    menuBar()->addMenu(tr(title));
  statusBar()->setObjectName("StatusBar");
  panel_ = new QFrame(client_);
  panel_->setObjectName("Panel");
  panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_->setLineWidth(kBevel);
  panel_->setAutoFillBackground(true);

  image_ = new TImageView(&draw3d_, panel_);
  image_->setObjectName("Image");
  // A second image control of the same place that nothing ever draws into.
  memory_image_ = new TImageView(nullptr, panel_);
  memory_image_->setObjectName("MemoryImage");
  memory_image_->hide();

  SetClientSize(kViewSize, kViewSize);
  FollowParents();
}

// While they are aligned, the panel fills the client area and the image the
// panel's inside; once released, resizing the window moves nothing.
void TViewWindow::FollowParents() {
  if (panel_fills_window_) panel_->setGeometry(client_->rect());
  const QRect inside = panel_->rect().adjusted(kBevel, kBevel, -kBevel, -kBevel);
  if (image_fills_panel_) image_->setGeometry(inside);
  memory_image_->setGeometry(inside);
}

void TViewWindow::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  if (!shown_) SetClientSize(client_size_.width(), client_size_.height());
  shown_ = true;
}

bool TViewWindow::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == client_ && Event->type() == QEvent::Resize) FollowParents();
  return QMainWindow::eventFilter(Watched, Event);
}

QMenu* TViewWindow::Menu(TViewMenu Which) const {
  return menuBar()->actions().at(static_cast<int>(Which))->menu();
}

void TViewWindow::ReleaseImage() {
  image_fills_panel_ = false;
}

// The window grows by its menu bar and status bar, and lays them out at once.
// Their heights are final only once the window is shown, polished, with its
// status bar: the first showing sets the client size again.
void TViewWindow::SetClientSize(int Width, int Height) {
  client_size_ = QSize(Width, Height);
  const int furniture = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
  resize(Width, Height + furniture);
  layout()->invalidate();
  layout()->activate();
}

// The image control is Width x Height in the layout's pixels, and the raster
// has as many of the screen's own pixels (twice as many each way at a device
// pixel ratio of 2): the same view, drawn sharp.
void TViewWindow::SetImageSize(int Width, int Height) {
  panel_fills_window_ = false;
  panel_->resize(Width, Height);
  image_fills_panel_ = false;
  const qreal ratio = devicePixelRatioF();
  draw3d_.SetImageSize(qRound(Width * ratio), qRound(Height * ratio));
  image_->resize(Width, Height);
  image_->show();
}

void TViewWindow::ShowView() {
  show();
}

// repaint(), unlike update(), has the picture on the screen when it returns:
// the renderings hold the user-interface thread and never let a later paint
// run in between.
void TViewWindow::Repaint() {
  image_->repaint();
}

void TViewWindow::Sleep(int Milliseconds) {
  emit Pausing(Milliseconds);
  sleep_(Milliseconds);
}

}  // namespace veltrane
