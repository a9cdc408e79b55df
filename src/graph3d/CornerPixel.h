// The pixel of one 3-D corner, as a triangle's fill sees it.
#pragma once

#include "graph3d/Draw3D.h"
#include "graph3d/Points.h"

namespace veltrane {

// Transforms Corner as ProjKind selects, projects it onto the picture plane
// and maps it through the world window. A fault of any of these steps is
// raised before anything is returned. The result depends only on the
// corner's bits and the view set for the rendering, so a rendering may keep
// it for a corner that many triangles share.
TPixelPoint CornerPixel(const TDraw3D& Draw3D, const TPoint3D& Corner);

}  // namespace veltrane
