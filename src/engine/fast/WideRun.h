// A run of pixels in one colour painted with masked 64-byte stores, on
// processors that have stores masked byte by byte (AVX-512 BW): up to 21
// pixels in one store that writes the run's three bytes per pixel and
// nothing else. PaintRun takes a loop whose length the processor cannot
// foresee, and a facet's runs are a few pixels long each.
//
// Only a function compiled for those processors (VELTRANE_WIDE_TARGET) may
// use TWideRun, and only where CanPaintWideRuns() says the processor has
// them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Shading.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELTRANE_WIDE_RUNS 1
#define VELTRANE_WIDE_TARGET [[gnu::target("avx512f,avx512bw")]]
#endif

namespace veltrane {

// True when this processor has the masked stores.
inline bool CanPaintWideRuns() {
#ifdef VELTRANE_WIDE_RUNS
  static const bool can = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return can;
#else
  return false;
#endif
}

#ifdef VELTRANE_WIDE_RUNS
class TWideRun {
 public:
  // The colour's bytes, blue, green, red, repeated over the 64 bytes: each
  // byte picks the component of its position from the colour put in every
  // four bytes.
  VELTRANE_WIDE_TARGET explicit TWideRun(TFacetColour Colour) {
    alignas(64) static constexpr uint8_t kComponent[64] = {
        0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0,
        1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1,
        2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
    const __m512i components = _mm512_set1_epi32(
        static_cast<int32_t>(Colour.B | uint32_t{Colour.G} << 8 | uint32_t{Colour.R} << 16));
    pattern_ = _mm512_shuffle_epi8(components, _mm512_load_si512(kComponent));
  }

  // Paints Pixels pixels from First, blue, green and red each.
  VELTRANE_WIDE_TARGET void operator()(uint8_t* First, int32_t Pixels) const {
    constexpr int32_t kPixelsPerStore = 21;
    constexpr std::ptrdiff_t kBytesPerStore = std::ptrdiff_t{3} * kPixelsPerStore;  // 63
    for (; Pixels > kPixelsPerStore; Pixels -= kPixelsPerStore, First += kBytesPerStore)
      _mm512_mask_storeu_epi8(First, (uint64_t{1} << 63) - 1, pattern_);
    _mm512_mask_storeu_epi8(First, (uint64_t{1} << (3 * Pixels)) - 1, pattern_);
  }

 private:
  __m512i pattern_;
};
#endif

}  // namespace veltrane
