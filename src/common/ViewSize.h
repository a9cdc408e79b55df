// The size of the view that the panel's view arithmetic, the engine and the
// windows all share: one number, so it lives below them all.
#pragma once

#include <cstdint>

namespace veltrane {

// The view window's client area, and so the picture, in pixels.
inline constexpr int32_t kViewSize = 600;

}  // namespace veltrane
