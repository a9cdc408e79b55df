// A panel's picture at a chosen size, anti-aliased or not, as the bytes of a
// picture file: the one way that veltrane-render and the desktop program
// make picture files.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Constants.h"
#include "engine/Plotter.h"
#include "engine/RenderHost.h"
#include "imagefile/BoxFilter.h"
#include "imagefile/ImageFormat.h"
#include "panel/Occlusion.h"
#include "panel/PanelState.h"
#include "panel/Scene.h"

namespace veltrane {

inline constexpr int32_t kMostAntialias = 4;

struct TPictureRequest {
  int32_t Width = kViewSize;
  int32_t Height = kViewSize;
  // A raster picture is rendered Antialias times as wide and as high, and
  // each Antialias x Antialias block averaged into one pixel; 1 to 4.
  int32_t Antialias = 1;
  TImageFormat Format = TImageFormat::Png;
  bool Progressive = false;  // Sroubuj instead of Plocha
  // Which facet a pixel shows. An SVG picture holds each facet's polygon
  // whole, farthest first, whatever the occlusion: its polygons are not cut
  // where surfaces cross.
  TOcclusion Occlusion = TOcclusion::Painter;
};

// Sizes Plotter's picture for the request: the size times the antialias
// factor for a raster, the size itself for SVG, whose polygons need no
// averaging. A size beyond the limits or beyond memory and an antialias
// factor beyond 1..4 are refused (EFloatError, TFault::Refused); nothing is
// rendered then.
void SizeForRequest(TDraw3D& Draw3D, const TPictureRequest& Request);

// Renders Panel on Plotter, sized for the request, the way it asks, with
// the occlusion it asks. An error of the rendering propagates, the picture
// as it stands.
void RenderForRequest(TPlotter& Plotter, const TPanelState& Panel, const TPictureRequest& Request,
                      IRenderHost& Host);

// The same for a scene (Plotter.h, PlochaOfScene).
void RenderForRequest(TPlotter& Plotter, const TSceneState& Scene, const TPictureRequest& Request,
                      IRenderHost& Host);

// The raster that Plotter holds, reduced by the request's antialias factor.
TOwnedBgrImage ReducedPicture(const TDraw3D& Draw3D, const TPictureRequest& Request);

// The file's bytes of the picture that Plotter holds after RenderForRequest
// with the same request. Throws std::runtime_error when it cannot be
// encoded, and for the SVG of a progressive rendering that stopped on an
// error: its picture is the passes before the error under part of the
// last, which the store no longer tells.
std::string EncodePicture(const TPlotter& Plotter, const TPictureRequest& Request);

// The three steps on a plotter of its own, so that no other picture or panel
// changes: the file's bytes of Panel's picture. Any error propagates.
std::string RenderPictureFile(const TPanelState& Panel, const TPictureRequest& Request);
// The same picture as pixels, for a raster request.
TOwnedBgrImage RenderPictureImage(const TPanelState& Panel, const TPictureRequest& Request);
// Both for a scene.
std::string RenderPictureFile(const TSceneState& Scene, const TPictureRequest& Request);
TOwnedBgrImage RenderPictureImage(const TSceneState& Scene, const TPictureRequest& Request);

}  // namespace veltrane
