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
#include "graph3d/Points.h"

namespace veltrane {

class TDepthPlane {
 public:
  // The plane of the triangle P1, P2, P3 under Draw3D's view and world
  // window, central projection (ProjKind 2, which SetEye sets). The corners'
  // pixels must have been found without a fault (CornerPixel): then nothing
  // here faults, and every value is finite.
  TDepthPlane(const TDraw3D& Draw3D, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3);
  TDepthPlane() = default;

  // The nearness at the start of row Y; a row's pixels are read from it, so
  // that a rendering computes it once per row.
  double RowStart(int32_t Y) const { return constant_ + along_row_ * Y; }
  double InRow(double RowStart, int32_t X) const {
    return std::clamp(RowStart + along_column_ * X, farthest_, nearest_);
  }
  double At(int32_t X, int32_t Y) const { return InRow(RowStart(Y), X); }

 private:
  void Flat(double Nearness) {
    constant_ = Nearness;
    along_column_ = along_row_ = 0;
  }

  double constant_ = 0;      // at column 0, row 0
  double along_column_ = 0;  // per column to the right
  double along_row_ = 0;     // per row down
  double farthest_ = 0;      // of the corners
  double nearest_ = 0;
};

}  // namespace veltrane
