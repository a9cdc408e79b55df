// The image control: shows the renderer's raster as it stands, row for row,
// straight from the renderer's own buffer.
#pragma once

#include <QImage>
#include <QWidget>

#include "graph3d/Draw3D.h"

namespace veltrane {

class TImageView : public QWidget {
 public:
  // Raster may be null: the control then holds no picture.
  TImageView(const TDraw3D* Raster, QWidget* Parent);

  // The raster's rows as an image, without a copy (B, G, R per pixel), of
  // the screen's device pixel ratio: the raster holds the screen's pixels.
  QImage Picture() const;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  const TDraw3D* raster_;
};

}  // namespace veltrane
