#include <cstdio>

#include "imagefile/VectorPicture.h"

namespace veltrane {

namespace {

void AppendColour(std::string& Out, TRgbColour Colour) {
  char Text[8];
  std::snprintf(Text, sizeof Text, "#%02x%02x%02x", Colour.R, Colour.G, Colour.B);
  Out += Text;
}

// A pixel's centre: the pixel's number and a half.
void AppendCentre(std::string& Out, int32_t Pixel) {
  Out += std::to_string(Pixel);
  Out += ".5";
}

void AppendPolygon(std::string& Out, const TVectorPolygon& Polygon) {
  Out += "<polygon points=\"";
  for (int32_t K = 0; K < Polygon.Corners; ++K) {
    if (K > 0) Out += ' ';
    AppendCentre(Out, Polygon.X[K]);
    Out += ',';
    AppendCentre(Out, Polygon.Y[K]);
  }
  Out += "\" fill=\"";
  AppendColour(Out, Polygon.Colour);
  Out += "\" stroke=\"";
  AppendColour(Out, Polygon.Colour);
  Out += "\"/>\n";
}

}  // namespace

std::string EncodeSvg(const TVectorPicture& Picture) {
  const std::string Width = std::to_string(Picture.Width);
  const std::string Height = std::to_string(Picture.Height);
  std::string Out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      Width + "\" height=\"" + Height + "\" viewBox=\"0 0 " + Width + " " + Height +
      "\" shape-rendering=\"crispEdges\">\n";
  Out += "<rect width=\"" + Width + "\" height=\"" + Height + "\" fill=\"";
  AppendColour(Out, Picture.Background);
  Out += "\"/>\n<g stroke-width=\"1\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
  for (const TVectorPolygon& Polygon : Picture.Polygons)
    AppendPolygon(Out, Polygon);
  Out += "</g>\n</svg>\n";
  return Out;
}

}  // namespace veltrane
