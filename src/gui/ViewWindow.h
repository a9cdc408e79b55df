// The view window Draw3D as the user sees it: a menu bar, the client area,
// and a status bar. The client area holds a one-pixel raised panel holding
// the image control, one pixel in, that shows the renderer's raster; the
// menu bar and the status bar are the window's furniture, outside the client
// area, so that the client area is the one the renderings measure.
// It is also the host of every rendering: it shows itself, repaints the image
// on screen before returning, and sleeps on the user-interface thread.
#pragma once

#include <functional>

#include <QFrame>
#include <QMainWindow>
#include <QMenu>
#include <QWidget>

#include "engine/RenderHost.h"
#include "graph3d/Draw3D.h"
#include "gui/ImageView.h"

namespace veltrane {

// The menus of the menu bar, in its order.
enum class TViewMenu { File, Edit, View, Surface, Help };

class TViewWindow : public QMainWindow, public IRenderHost {
  Q_OBJECT

 public:
  // Sleep blocks the calling thread for the given milliseconds.
  TViewWindow(TDraw3D& Draw3D, std::function<void(int)> Sleep);

  // The steps of the start-up that shape the window.
  void ReleaseImage();  // the image keeps its own size from now on
  void SetClientSize(int Width, int Height);
  void SetImageSize(int Width, int Height);  // sizes the raster, the panel and the image

  int ClientWidth() const { return client_->width(); }
  int ClientHeight() const { return client_->height(); }
  QWidget* Client() const { return client_; }
  // The image control's size, in the layout's pixels.
  QSize ImageSize() const { return image_->size(); }

  TImageView* Image() const { return image_; }
  // The menu bar's menus are there from the start, empty until filled, so
  // that the menu bar keeps its height.
  QMenu* Menu(TViewMenu Which) const;

  void ShowView() override;
  void Repaint() override;
  void Sleep(int Milliseconds) override;

 signals:
  // A rendering is about to sleep on the user-interface thread.
  void Pausing(int Milliseconds);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  void FollowParents();

  TDraw3D& draw3d_;
  std::function<void(int)> sleep_;
  QWidget* client_;
  QFrame* panel_;
  TImageView* image_;
  TImageView* memory_image_;
  QSize client_size_;   // as last set
  bool shown_ = false;  // the window has been shown once
  bool panel_fills_window_ = true;
  bool image_fills_panel_ = true;
};

}  // namespace veltrane
