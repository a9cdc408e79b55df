// The view's renderer state: the raster image, the world window and its pixel
// mapping, the eye, the light, the projection and the current facet colour.
// It is also the shared parameter block of a rendering: the panel reading
// copies limits, angles and distance into its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/FloatError.h"
#include "common/PictureBufferAllocator.h"
#include "graph3d/Points.h"
#include "graph3d/Vectors.h"

namespace veltrane {

// How a triangle's corners move before the projection matrix: not at all
// (parallel, a renderer's projection until SetEye), toward the picture plane
// along the ray from the eye (central, PerspectivePoint), or onto the sphere
// around the eye at |Eye| - 1 (SphericalPoint). Any other value projects in
// parallel, as 0 does. One byte, in the place of the field it types.
enum class TProjectionKind : uint8_t { Parallel = 0, Central = 2, Spherical = 3 };

class TDraw3D {
 public:
  // --- data fields, in their declared order; all zero at creation ---
  uint8_t ColorR = 0, ColorG = 0, ColorB = 0;  // colour of the facet being drawn
  TProjectionKind ProjKind = TProjectionKind::Parallel;
  double LightAlpha = 0, LightBeta = 0;  // light angles in degrees
  TPoint3D LightDir;                     // unit vector from the origin toward the light
  double Distance = 0;                   // eye distance from the origin
  TPoint3D Eye;                          // centre of projection
  TPoint3D ViewDir;                      // unit vector toward the eye; picture-plane normal
  double ScaleX = 0, ScaleY = 0, OffsetX = 0, OffsetY = 0;  // world-to-pixel mapping
  double ProjMatrix[3][2] = {};  // rows x, y, z: picture images of the axes' unit vectors
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;  // world window
  double RMin = 0, RMax = 0, RStep = 0;
  double SMin = 0, SMax = 0, SStep = 0;

  // --- raster: 24 bits per pixel, rows from the top, each pixel B, G, R ---
  void SetImageSize(int32_t Width, int32_t Height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t BytesPerLine() const { return width_ * 3; }
  uint8_t* ScanLine(int32_t Row) {
    return pixels_.data() + static_cast<size_t>(Row) * BytesPerLine();
  }
  const uint8_t* ScanLine(int32_t Row) const {
    return pixels_.data() + static_cast<size_t>(Row) * BytesPerLine();
  }
  uint8_t* Bits() { return pixels_.data(); }
  const uint8_t* Bits() const { return pixels_.data(); }

  void ClearImage(uint8_t Red, uint8_t Green, uint8_t Blue);
  // ClearImage's pixels in rows First..Last - 1 only.
  void ClearRows(int32_t First, int32_t Last, uint8_t Red, uint8_t Green, uint8_t Blue);
  // The window's edges in the picture plane: Left and Right are x, Bottom
  // and Top y.
  void SetWorldWindow(double Left, double Right, double Bottom, double Top);
  int32_t WorldToPixelX(double X) const;
  int32_t WorldToPixelY(double Y) const;
  // The same mappings before rounding: the column and row that a point of
  // the picture plane maps to exactly. Pixel (i, j) is the image of the
  // point whose column is i and row is j.
  double WorldToColumn(double X) const;
  double WorldToRow(double Y) const;

  // --- eye, light and projection ---
  void SetEye(TPoint3D& E, double Alpha, double Beta, double D);
  void SetLight(TPoint3D& L, double Alpha, double Beta) const;
  void ProjectPoint(const TPoint3D& P, TPoint2D& Q) const;
  void PerspectivePoint(const TPoint3D& P, TPoint3D& Q) const;
  // The factor t of PerspectivePoint for the ray from the eye to P,
  // Q = Eye + t Ray: Distance over P's depth along the view, larger for
  // nearer points in front of the eye.
  double PerspectiveFactor(const TPoint3D& Ray) const;
  // Q = Eye + Factor Ray, each coordinate rounded once.
  void MoveAlongRay(const TPoint3D& Ray, double Factor, TPoint3D& Q) const;
  void SphericalPoint(const TPoint3D& P, TPoint3D& Q) const;

  // --- rasterisation ---
  void DrawLine(TPixelPoint A, TPixelPoint B, uint8_t Red, uint8_t Green, uint8_t Blue);
  void FillTriangle(TPixelPoint A, TPixelPoint B, TPixelPoint C, uint8_t Red, uint8_t Green,
                    uint8_t Blue);
  void DrawTriangle3D(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3, uint8_t Red,
                      uint8_t Green, uint8_t Blue);

 private:
  void RestoreQuadrant(double Alpha);
  bool IsInside(TPixelPoint P) const {
    return P.x >= 0 && P.x < width_ && P.y >= 0 && P.y < height_;
  }
  uint8_t* PixelAt(int32_t X, int32_t Y) { return ScanLine(Y) + static_cast<size_t>(X) * 3; }
  void PutPixel(int32_t X, int32_t Y, uint8_t Red, uint8_t Green, uint8_t Blue);
  bool IsMarker(int32_t X, int32_t Y) const;
  void FillRow(int32_t Y, int32_t MinX, int32_t MaxX, uint8_t Red, uint8_t Green, uint8_t Blue);

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t, TPictureBufferAllocator<uint8_t>> pixels_;  // Height rows of Width * 3 bytes
};

// The steps from a point to its pixel, inline: a rendering takes them for
// every corner, and a call passes its wide values through memory.

inline void TDraw3D::ProjectPoint(const TPoint3D& P, TPoint2D& Q) const {
  const long double x = static_cast<long double>(ProjMatrix[0][0]) * P.x +
                        static_cast<long double>(ProjMatrix[1][0]) * P.y +
                        static_cast<long double>(ProjMatrix[2][0]) * P.z;
  const long double y = static_cast<long double>(ProjMatrix[0][1]) * P.x +
                        static_cast<long double>(ProjMatrix[1][1]) * P.y +
                        static_cast<long double>(ProjMatrix[2][1]) * P.z;
  Q.x = StoreDouble(x);
  Q.y = StoreDouble(y);
}

// Q = Eye + t (P - Eye): where the ray from the eye through P meets the
// picture plane ViewDir.X = 0. A point level with the eye divides by zero; a
// point behind the eye is carried through it to the other side, unmarked.
inline void TDraw3D::PerspectivePoint(const TPoint3D& P, TPoint3D& Q) const {
  TPoint3D ray;
  VectorDiff(Eye, P, ray);
  MoveAlongRay(ray, PerspectiveFactor(ray), Q);
}

inline double TDraw3D::PerspectiveFactor(const TPoint3D& Ray) const {
  return StoreDouble(
      Divide(-static_cast<long double>(DotProduct(ViewDir, Eye)), DotProduct(ViewDir, Ray)));
}

inline void TDraw3D::MoveAlongRay(const TPoint3D& Ray, double Factor, TPoint3D& Q) const {
  Q.x = StoreDouble(Eye.x + static_cast<long double>(Factor) * Ray.x);
  Q.y = StoreDouble(Eye.y + static_cast<long double>(Factor) * Ray.y);
  Q.z = StoreDouble(Eye.z + static_cast<long double>(Factor) * Ray.z);
}

// Rounded straight from the wide intermediate, halves to even; a result
// beyond 32 bits is an invalid operation, never clamped.
inline int32_t TDraw3D::WorldToPixelX(double X) const {
  return RoundToInt32(static_cast<long double>(ScaleX) * X + OffsetX);
}

inline int32_t TDraw3D::WorldToPixelY(double Y) const {
  return RoundToInt32(static_cast<long double>(OffsetY) - static_cast<long double>(ScaleY) * Y);
}

inline double TDraw3D::WorldToColumn(double X) const {
  return StoreDouble(static_cast<long double>(ScaleX) * X + OffsetX);
}

inline double TDraw3D::WorldToRow(double Y) const {
  return StoreDouble(static_cast<long double>(OffsetY) - static_cast<long double>(ScaleY) * Y);
}

}  // namespace veltrane
