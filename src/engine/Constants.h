// The fixed numbers of the plotter that a reader looks for: the size of the
// view (common/ViewSize.h, which the panel's view arithmetic shares), its
// colours, the pause of the progressive rendering and the size of
// the facet store. Each is written here once.
#pragma once

#include <cstdint>

#include "common/ViewSize.h"

namespace veltrane {

struct TFacetColour {
  uint8_t R, G, B;
};

// The picture before anything is drawn on it.
inline constexpr TFacetColour kBackground{255, 255, 230};

// A facet seen from its front, from its back, and one the light does not
// reach on the side the eye sees; the lit colours are scaled by the light.
inline constexpr TFacetColour kFrontColour{143, 235, 255};
inline constexpr TFacetColour kBackColour{255, 188, 112};
inline constexpr TFacetColour kUnlit{0, 0, 0};

// The progressive rendering pauses after its first strip, so that the user
// sees the first band before the rest is drawn.
inline constexpr int kFirstStripPauseMs = 3000;

// The facet store holds indices 0 to 50,000.
inline constexpr int32_t kFacetCapacity = 50001;

}  // namespace veltrane
