/*
 * Turns an occlusion mode into its name and back, the reverse lookup comparing with
 * OcclusionName's own spellings, case included.
 */
#include "engine/Occlusion.h"

namespace veltrane {

std::string_view OcclusionName(TOcclusion Occlusion) {
  return Occlusion == TOcclusion::Exact ? "exact" : "painter";
}

std::optional<TOcclusion> OcclusionNamed(std::string_view Name) {
  for (const TOcclusion Occlusion : {TOcclusion::Painter, TOcclusion::Exact})
    if (Name == OcclusionName(Occlusion)) return Occlusion;
  return std::nullopt;
}

}  // namespace veltrane
