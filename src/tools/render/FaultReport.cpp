#include "tools/render/FaultReport.h"

#include "output/FaultText.h"

namespace veltrane {

std::string FaultReport(const EFloatError& Fault, const TRenderOptions& Options) {
  // Where a field's text came from: "--z", "\"z\" in FILE", or the default.
  const auto sourceOf = [&Options](const std::string& Key) -> std::string {
    const auto source = Options.FieldSources.find(Key);
    return source == Options.FieldSources.end() ? "the default" : source->second;
  };
  return FaultText(Fault, Options.Panel, {.FormulaSource = sourceOf, .FieldName = sourceOf});
}

}  // namespace veltrane
