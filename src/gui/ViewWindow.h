// The view window Draw3D as the user sees it: a one-pixel raised panel
// holding the image control, one pixel in, that shows the renderer's raster.
// It is also the host of every rendering: it shows itself, repaints the image
// on screen before returning, and sleeps on the user-interface thread.
#pragma once

#include <functional>

#include <QFrame>
#include <QWidget>

#include "engine/RenderHost.h"
#include "graph3d/Draw3D.h"
#include "gui/ImageView.h"

namespace veltrane {

class TViewWindow : public QWidget, public IRenderHost {
 public:
  // Sleep blocks the calling thread for the given milliseconds.
  TViewWindow(TDraw3D& Draw3D, std::function<void(int)> Sleep);

  // The steps of the start-up that shape the window.
  void ReleaseImage();  // the image keeps its own size from now on
  void SetClientSize(int Width, int Height);
  void SetImageSize(int Width, int Height);  // sizes the raster, the panel and the image

  int ClientWidth() const { return width(); }
  int ClientHeight() const { return height(); }

  TImageView* Image() const { return image_; }

  void ShowView() override;
  void Repaint() override;
  void Sleep(int Milliseconds) override;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void FollowParents();

  TDraw3D& draw3d_;
  std::function<void(int)> sleep_;
  QFrame* panel_;
  TImageView* image_;
  TImageView* memory_image_;
  bool panel_fills_window_ = true;
  bool image_fills_panel_ = true;
};

}  // namespace veltrane
