// The picture of a rendering as polygons: the facets that its drawing
// painted, in the order it painted them, each in its colour and at its
// corners' pixels.
#pragma once

#include "engine/Facets.h"
#include "engine/Plotter.h"
#include "engine/SceneStore.h"
#include "graph3d/Draw3D.h"
#include "imagefile/VectorPicture.h"

namespace veltrane {

// Draw3D, Facets and Stats as a rendering left them: the store in depth
// order, nearest first, so its first Stats.Facets records are painted from
// the last to the first. Each facet's two triangles (0, 1,
// 2) and (2, 3, 0) become polygons exactly when the raster fills them (every
// corner inside the picture, IsDrawable); when both are filled and the
// facet is convex they are one quadrilateral, the same figure. The walk
// shades and projects as the drawing does, so a facet whose shading or
// pixel faults ends it where the drawing ended: a fault at corner 3 keeps
// the first triangle. A picture that is not one drawing of the store
// (Stats.Drawing) is left as the background alone.
TVectorPicture FacetPolygons(const TDraw3D& Draw3D, const TFacetStore& Facets,
                             const TRenderStats& Stats);
// The same for a scene's store, each facet in its surface's colours.
TVectorPicture FacetPolygons(const TDraw3D& Draw3D, const TSceneStore& Scene,
                             const TRenderStats& Stats);

}  // namespace veltrane
