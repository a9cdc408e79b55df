// A picture made of flat-coloured polygons, painted in order over a
// background, and its SVG text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrane {

struct TRgbColour {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TRgbColour&) const = default;
};

// A triangle or a quadrilateral; its corners are pixels (column, row) of
// the raster picture that it stands for.
struct TVectorPolygon {
  TRgbColour Colour;
  int32_t Corners = 3;  // 3 or 4
  int32_t X[4] = {};
  int32_t Y[4] = {};
};

struct TVectorPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  TRgbColour Background;
  std::vector<TVectorPolygon> Polygons;  // the first is painted first
};

// SVG 1.1: the background as a rectangle, then each polygon in its order.
// The user units are the raster's pixels, and a polygon's corner stands at
// its pixel's centre (x + 0.5, y + 0.5). No seams, by two means:
// - each polygon is stroked in its own colour with a line one pixel wide and
//   round joins, which grows it by half a pixel all round, as the raster's
//   edges reach half a pixel past the corners' centres; neighbours that share
//   an edge then overlap at every zoom, and a polygon that collapses to a
//   line or a point still shows, as the raster's pixels do;
// - the picture asks for crisp edges (shape-rendering): a renderer that
//   blends each polygon's edge pixels by the share they cover lets a little
//   background through wherever two polygons split a pixel, while each
//   pixel's centre lies in some polygon of a surface without holes.
std::string EncodeSvg(const TVectorPicture& Picture);

}  // namespace veltrane
