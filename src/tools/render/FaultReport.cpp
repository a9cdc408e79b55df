#include "tools/render/FaultReport.h"

#include "output/FaultText.h"

namespace veltrane {

std::string FaultReport(const EFloatError& Fault, const TRenderOptions& Options) {
  // Where a field's text came from: "--z", "\"z\" in FILE", or the default.
  // A fault of a scene's surface quotes that surface's texts after its place.
  const int surface = Fault.Place() != nullptr ? Fault.Place()->Surface : -1;
  const auto sourceOf = [&Options, surface](const std::string& Key) -> std::string {
    const std::string key =
        surface > 0 && IsSurfaceKey(Key) ? std::to_string(surface + 1) + ":" + Key : Key;
    const auto source = Options.FieldSources.find(key);
    return source == Options.FieldSources.end() ? "the default" : source->second;
  };
  if (surface < 0)
    return FaultText(Fault, Options.Panel, {.FormulaSource = sourceOf, .FieldName = sourceOf});
  const TSceneState scene = Options.Scene();
  return SurfacePlace(scene, surface) + ": " +
         FaultText(Fault, scene.SurfacePanel(surface),
                   {.FormulaSource = sourceOf, .FieldName = sourceOf});
}

}  // namespace veltrane
