/*
 * Writes a polygon picture as SVG text in one pass: the root element, a background rectangle, then
 * a group with one element per polygon. The small helpers all append to the same string, so the
 * order of calls is the order of painting.
 */
#include <cstdio>

#include "imagefile/VectorPicture.h"

namespace veltrane {

namespace {

void AppendColour(std::string& Out, TRgbColour Colour) {
  // Holds exactly seven characters and the closing null: 255, 128, 0 gives "#ff8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", Colour.R, Colour.G, Colour.B);
  Out += text;
}

// A pixel's centre: the pixel's number and a half.
void AppendCentre(std::string& Out, int32_t Pixel) {
  // Joining an integer and ".5" keeps the locale's decimal sign out: pixel 12 gives "12.5".
  Out += std::to_string(Pixel);
  Out += ".5";
}

void AppendPolygon(std::string& Out, const TVectorPolygon& Polygon) {
  Out += "<polygon points=\"";
  for (int32_t k = 0; k < Polygon.Corners; ++k) {
    if (k > 0) Out += ' ';
    AppendCentre(Out, Polygon.X[k]);
    Out += ',';
    AppendCentre(Out, Polygon.Y[k]);
  }
  Out += "\" fill=\"";
  AppendColour(Out, Polygon.Colour);
  Out += "\" stroke=\"";
  AppendColour(Out, Polygon.Colour);
  Out += "\"/>\n";
}

}  // namespace

std::string EncodeSvg(const TVectorPicture& Picture) {
  const std::string width = std::to_string(Picture.Width);
  const std::string height = std::to_string(Picture.Height);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
      "\" shape-rendering=\"crispEdges\">\n";
  out += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"";
  AppendColour(out, Picture.Background);
  // The polygons inherit line width and joins from this group and name only their colour; the
  // background stands outside it and gets no stroke.
  out += "\"/>\n<g stroke-width=\"1\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
  for (const TVectorPolygon& polygon : Picture.Polygons)
    AppendPolygon(out, polygon);
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace veltrane
