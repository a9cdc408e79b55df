#include "output/FitWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calcul/CalculForm.h"
#include "common/FloatError.h"
#include "graph3d/Vectors.h"

namespace veltrane {

namespace {

// The smallest box around the points added to it.
struct TExtent {
  double Left = std::numeric_limits<double>::infinity();
  double Right = -std::numeric_limits<double>::infinity();
  double Bottom = std::numeric_limits<double>::infinity();
  double Top = -std::numeric_limits<double>::infinity();

  void Add(const TPoint2D& Point) {
    Left = std::min(Left, Point.x);
    Right = std::max(Right, Point.x);
    Bottom = std::min(Bottom, Point.y);
    Top = std::max(Top, Point.y);
  }
  bool Empty() const { return Left > Right; }
};

bool Failed(const TPoint3D& Corner) {
  return Corner.x == kErrorValue || Corner.y == kErrorValue || Corner.z == kErrorValue;
}

// Where a corner shows in the picture plane, as a rendering projects it;
// none for a corner level with or behind the eye, which shows nowhere.
std::optional<TPoint2D> PlanePoint(const TDraw3D& Draw3D, const TPoint3D& Corner) {
  TPoint3D moved = Corner;
  try {
    if (Draw3D.ProjKind == TProjectionKind::Central) {
      TPoint3D ray;
      VectorDiff(Draw3D.Eye, Corner, ray);
      const double factor = Draw3D.PerspectiveFactor(ray);
      if (!(factor > 0)) return std::nullopt;
      Draw3D.MoveAlongRay(ray, factor, moved);
    } else if (Draw3D.ProjKind == TProjectionKind::Spherical) {
      Draw3D.SphericalPoint(Corner, moved);
    }
  } catch (const EFloatError&) {
    return std::nullopt;  // a corner the projection's arithmetic refuses
  }
  TPoint2D projected;
  Draw3D.ProjectPoint(moved, projected);
  if (!std::isfinite(projected.x) || !std::isfinite(projected.y)) return std::nullopt;
  return projected;
}

TExtent ProjectedExtent(const TPlotter& Plotter) {
  TExtent extent;
  const TSceneStore* scene = Plotter.SceneFacets();
  for (int32_t i = 0; i < Plotter.Stats().Facets; ++i) {
    const TFacet& facet = scene != nullptr ? scene->Facets[static_cast<size_t>(i)]
                                           : (*Plotter.Facets)[static_cast<size_t>(i)];
    for (const TPoint3D& corner : facet.Corner) {
      if (Failed(corner)) continue;
      if (const std::optional<TPoint2D> point = PlanePoint(Plotter.Draw3D, corner))
        extent.Add(*point);
    }
  }
  return extent;
}

}  // namespace

std::optional<TWindowEdges> FitWindow(const TPlotter& Plotter, double Aspect) {
  const TExtent extent = ProjectedExtent(Plotter);
  if (extent.Empty() || !(Aspect > 0)) return std::nullopt;
  // A surface seen as a point or a line still gets a window of some size.
  const double width = std::max(extent.Right - extent.Left, 1e-6);
  const double height = std::max(extent.Top - extent.Bottom, 1e-6);
  const double scale = 1 + 2 * kFitMargin;
  const double windowWidth = std::max(width * scale, height * scale / Aspect);
  const double centreX = extent.Left / 2 + extent.Right / 2;
  const double centreY = extent.Bottom / 2 + extent.Top / 2;
  const double x1 = centreX - windowWidth / 2;
  const double x2 = centreX + windowWidth / 2;
  const double y1 = centreY - windowWidth * Aspect / 2;
  if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !(x1 < x2))
    return std::nullopt;
  return TWindowEdges{ShortValue(x1), ShortValue(x2), ShortValue(y1)};
}

}  // namespace veltrane
