// How near a triangle lies to the eye along each pixel's line of sight, for
// the exact occlusion of the renderings.
//
// A point P of the world appears where the ray from the eye through it meets
// the picture plane, Q = Eye + t (P - Eye) (PerspectivePoint), and its
// nearness is that factor t: the eye's distance over P's depth along the
// view, larger for nearer points in front of the eye. Under this central
// projection 1 / depth, and so t, is an affine function of the picture
// plane's points, and the pixel mapping is affine too: across one triangle
// the nearness is a plane over the pixels' columns and rows. Pixel (i, j)
// is read at the point that maps to it exactly (WorldToColumn, WorldToRow),
// not at a corner half a pixel away.
//
// The fill paints the edge pixels of a triangle, some of which lie a little
// beyond it, so the plane is read beyond it too; there it is held within the
// nearness of the triangle's corners, which bounds every point of the
// triangle itself. A triangle whose picture has no area (its corners on one
// line of the picture) has no plane: its nearness is that of its nearest
// corner everywhere, as it is along the line of sight that grazes it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "graph3d/Draw3D.h"
#include "graph3d/Nearness.h"
#include "graph3d/Points.h"

namespace veltrane {

// A corner as the plane sees it: the column and row it maps to, unrounded,
// and its nearness.
struct TSightPoint {
  double X = 0, Y = 0, Nearness = 0;
};

// The sight point of P under Draw3D's view and world window, in central
// projection (TProjectionKind::Central, which SetEye sets). P's pixel must have been found
// without a fault (CornerPixel): then nothing here faults, and every value
// is finite. It depends only on P's bits and the view, so a rendering may
// keep it for a corner that many triangles share.
TSightPoint SightPoint(const TDraw3D& Draw3D, const TPoint3D& P);

// P's pixel (CornerPixel) and, when that does not fault, its sight point,
// both from the one projection: the same bits as the two found apart, for
// the cost of one. Central projection only.
TPixelPoint SightedPixel(const TDraw3D& Draw3D, const TPoint3D& P, TSightPoint& Sight);

// A row's nearness is held within this, so that reading along the row
// stays within the range of TNearness.
inline constexpr double kWidestRowStart = 1e37;

// The plane is anchored at a pixel of the triangle (the first corner's):
// the nearness at the anchor's row is found in double precision, once per
// row, and held within the range of TNearness; along the row it is read in
// TNearness from the columns' distance to the anchor, which is small and
// exact, and held within the nearness of the corners.
class TDepthPlane {
 public:
  // The plane of the triangle P1, P2, P3, from their sight points, anchored
  // at Anchor.
  TDepthPlane(const TSightPoint& P1, const TSightPoint& P2, const TSightPoint& P3,
              TPixelPoint Anchor);
  // The plane of the triangle P1, P2, P3, anchored at P1's pixel A.
  TDepthPlane(const TDraw3D& Draw3D, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
              TPixelPoint A)
      : TDepthPlane(SightPoint(Draw3D, P1), SightPoint(Draw3D, P2), SightPoint(Draw3D, P3), A) {}
  TDepthPlane() = default;

  // The nearness in row Y at the anchor's column; a rendering finds it once
  // per row and reads the row's pixels from it. It lies here, where the
  // renderings inline it: they call it for every row of every triangle.
  TNearness RowStart(int32_t Y) const {
    return static_cast<TNearness>(
        std::clamp(at_anchor_ + along_row_ * (Y - anchor_y_), -kWidestRowStart, kWidestRowStart));
  }
  TNearness InRow(TNearness RowStart, int32_t X) const {
    const TNearness along = RowStart + along_column_ * static_cast<TNearness>(X - anchor_x_);
    return std::min(std::max(along, farthest_), nearest_);
  }
  TNearness At(int32_t X, int32_t Y) const { return InRow(RowStart(Y), X); }

  // What InRow reads, for a rendering that reads many pixels at once.
  int32_t AnchorX() const { return anchor_x_; }
  TNearness AlongColumn() const { return along_column_; }
  TNearness Farthest() const { return farthest_; }
  TNearness Nearest() const { return nearest_; }

 private:
  double at_anchor_ = 0;        // at the anchor
  double along_row_ = 0;        // per row down
  TNearness along_column_ = 0;  // per column to the right
  TNearness farthest_ = 0;      // of the corners
  TNearness nearest_ = 0;
  int32_t anchor_x_ = 0, anchor_y_ = 0;
};

}  // namespace veltrane
