/*
 * Turns a panel or a scene into picture bytes or pixels in three steps: size the raster, render on
 * it, then reduce and encode. The steps share one plotter and must run in that order with the same
 * request, because the antialias factor that enlarged the raster is also the one that shrinks it.
 * SVG leaves the raster aside at the end and is built from the facets the rendering left in its
 * store.
 */
#include "output/PictureExport.h"

#include <memory>
#include <stdexcept>

#include "common/FloatError.h"
#include "imagefile/ImageEncoders.h"
#include "imagefile/ImageFile.h"
#include "imagefile/VectorPicture.h"
#include "output/FacetPolygons.h"
#include "output/PictureSize.h"
#include "output/RasterImage.h"

namespace veltrane {

namespace {

// Sizing and reduction both take the factor from here, so they cannot disagree; an SVG request
// gets 1 whatever its Antialias says.
int32_t RenderedScale(const TPictureRequest& Request) {
  return Request.Format == TImageFormat::Svg ? 1 : Request.Antialias;
}

// TWhat is a panel or a scene, and overload resolution picks the matching RenderForRequest. The
// host lives only for the rendering, while the plotter goes to the caller with its picture and
// stores; if a step throws, the plotter is freed on the way out.
template <typename TWhat>
std::unique_ptr<TPlotter> RenderAlone(const TWhat& What, const TPictureRequest& Request) {
  auto plotter = std::make_unique<TPlotter>();
  SizeForRequest(plotter->Draw3D, Request);
  TNullHost host;
  RenderForRequest(*plotter, What, Request, host);
  return plotter;
}

}  // namespace

void SizeForRequest(TDraw3D& Draw3D, const TPictureRequest& Request) {
  // Checked before the format is considered, so an SVG request with a factor of 0 or 5 is refused
  // too.
  if (Request.Antialias < 1 || Request.Antialias > kMostAntialias) {
    throw EFloatError(TFault::Refused, "Anti-aliasing " + std::to_string(Request.Antialias) +
                                           " times refused: from 1 to 4 times");
  }
  const int32_t scale = RenderedScale(Request);
  if (scale == 1) {
    SizePicture(Draw3D, Request.Width, Request.Height);
    return;
  }
  try {
    SizePicture(Draw3D, Request.Width * scale, Request.Height * scale);
  } catch (const EFloatError& error) {
    // "Picture size 16000 x 16000 (4000 x 4000 anti-aliased 4 times) refused: ..."
    std::string message = error.what();
    // SizePicture knows only the enlarged size, so the requested one is put in before " refused",
    // or at the end if that word is not found.
    const size_t refused = message.find(" refused");
    message.insert(refused == std::string::npos ? message.size() : refused,
                   " (" + std::to_string(Request.Width) + " x " + std::to_string(Request.Height) +
                       " anti-aliased " + std::to_string(scale) + " times)");
    throw EFloatError(TFault::Refused, message);
  }
}

void RenderForRequest(TPlotter& Plotter, const TPanelState& Panel, const TPictureRequest& Request,
                      IRenderHost& Host) {
  // Set before the drawing starts, on each call, so a plotter used again does not keep the
  // occlusion of an earlier request.
  Plotter.Occlusion = Request.Occlusion;
  if (Request.Progressive) {
    Plotter.Sroubuj(Panel, Host);
  } else {
    Plotter.Plocha(Panel, Host);
  }
}

void RenderForRequest(TPlotter& Plotter, const TSceneState& Scene, const TPictureRequest& Request,
                      IRenderHost& Host) {
  Plotter.Occlusion = Request.Occlusion;
  if (Request.Progressive) {
    Plotter.SroubujOfScene(Scene, Host);
  } else {
    Plotter.PlochaOfScene(Scene, Host);
  }
}

TOwnedBgrImage ReducedPicture(const TDraw3D& Draw3D, const TPictureRequest& Request) {
  return ReduceByBoxFilter(ImageOf(Draw3D), RenderedScale(Request));
}

std::string EncodePicture(const TPlotter& Plotter, const TPictureRequest& Request) {
  if (Request.Format == TImageFormat::Svg) {
    // The polygons come from the store as it stands at the end, so this is checked before either
    // store is read. A stopped rendering that was not progressive passes and is encoded as far as
    // it was drawn.
    if (Request.Progressive && !Plotter.Stats().Drawing)
      throw std::runtime_error("an SVG picture cannot show a progressive rendering that stopped");
    // A null scene store means that the plotter rendered a single panel, whose facets are in
    // Plotter.Facets.
    if (const TSceneStore* scene = Plotter.SceneFacets())
      return EncodeSvg(FacetPolygons(Plotter.Draw3D, *scene, Plotter.Stats()));
    return EncodeSvg(FacetPolygons(Plotter.Draw3D, *Plotter.Facets, Plotter.Stats()));
  }
  try {
    if (Request.Antialias == 1) return EncodeImage(ImageOf(Plotter.Draw3D), Request.Format);
    // The reduced picture is a temporary that lasts until EncodeImage returns, so its pixels stay
    // valid throughout the encoding.
    return EncodeImage(ReducedPicture(Plotter.Draw3D, Request).Image(), Request.Format);
  } catch (const TImageEncoding& error) {
    throw std::runtime_error(std::string("the picture could not be encoded: ") + error.what());
  }
}

std::string RenderPictureFile(const TPanelState& Panel, const TPictureRequest& Request) {
  return EncodePicture(*RenderAlone(Panel, Request), Request);
}

TOwnedBgrImage RenderPictureImage(const TPanelState& Panel, const TPictureRequest& Request) {
  // The plotter is a temporary here and is destroyed once the reduction has finished; the result
  // owns its pixels.
  return ReducedPicture(RenderAlone(Panel, Request)->Draw3D, Request);
}

std::string RenderPictureFile(const TSceneState& Scene, const TPictureRequest& Request) {
  return EncodePicture(*RenderAlone(Scene, Request), Request);
}

TOwnedBgrImage RenderPictureImage(const TSceneState& Scene, const TPictureRequest& Request) {
  return ReducedPicture(RenderAlone(Scene, Request)->Draw3D, Request);
}

}  // namespace veltrane
