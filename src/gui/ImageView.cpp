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
  return QImage(raster_->Bits(), raster_->Width(), raster_->Height(), raster_->BytesPerLine(),
                QImage::Format_BGR888);
}

void TImageView::paintEvent(QPaintEvent* Event) {
  QPainter painter(this);
  const QImage picture = Picture();
  if (picture.isNull()) {
    painter.fillRect(Event->rect(), palette().window());
    return;
  }
  painter.drawImage(Event->rect().topLeft(), picture, Event->rect());
}

}  // namespace veltrane
