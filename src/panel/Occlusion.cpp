/*
 * Turns an occlusion mode into its name and back; the lookup compares with OcclusionName itself,
 * so each spelling stands once.
 */
#include "panel/Occlusion.h"

namespace veltrane {

std::string_view OcclusionName(TOcclusion Occlusion) {
  return Occlusion == TOcclusion::Exact ? "exact" : "painter";
}

std::optional<TOcclusion> OcclusionNamed(std::string_view Name) {
  for (const TOcclusion occlusion : {TOcclusion::Painter, TOcclusion::Exact})
    if (Name == OcclusionName(occlusion)) return occlusion;
  return std::nullopt;
}

}  // namespace veltrane
