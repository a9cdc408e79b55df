#include "gui/ImageView.h"

#include <QPaintEvent>
#include <QPainter>

namespace veltrane {

TImageView::TImageView(const TDraw3D* Raster, QWidget* Parent) : QWidget(Parent), raster_(Raster) {
  // Every pixel is painted from the raster; nothing behind needs drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TImageView::Picture() const {
  if (raster_ == nullptr || raster_->Width() <= 0 || raster_->Height() <= 0) return {};
  QImage image(raster_->Bits(), raster_->Width(), raster_->Height(), raster_->BytesPerLine(),
               QImage::Format_BGR888);
  image.setDevicePixelRatio(devicePixelRatioF());
  return image;
}

void TImageView::paintEvent(QPaintEvent* Event) {
  QPainter painter(this);
  const QImage picture = Picture();
  if (picture.isNull()) {
    painter.fillRect(Event->rect(), palette().window());
    return;
  }
  // The whole picture at the control's origin, in the layout's pixels: one
  // raster pixel to each of the screen's, whatever its device pixel ratio;
  // the painter keeps to the region being painted.
  painter.drawImage(QRectF(QPointF(0, 0), picture.deviceIndependentSize()), picture);
}

}  // namespace veltrane
