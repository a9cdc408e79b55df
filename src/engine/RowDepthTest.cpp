#include "engine/RowDepthTest.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELTRANE_WIDE_DEPTH_TEST 1
#endif

namespace veltrane {

int32_t TestRowPlainly(const TDepthPlane& Plane, TNearness RowStart, int32_t Left, int32_t Right,
                       TNearness* Nearest, int32_t* Shown) {
  int32_t shown = 0;
  for (int32_t x = Left; x <= Right; ++x) {
    const TNearness nearness = Plane.InRow(RowStart, x);
    const bool shows = ShowsOver(nearness, Nearest[x]);
    if (shows) Nearest[x] = std::max(Nearest[x], nearness);
    Shown[x - Left] = shows;
    shown += shows;
  }
  return shown;
}

#ifdef VELTRANE_WIDE_DEPTH_TEST
namespace {

bool CanTestWide() {
  static const bool can = __builtin_cpu_supports("avx2");
  return can;
}

// TestRowPlainly's steps on eight lanes, the last pixels of the row under a
// mask: the nearness along the row (TDepthPlane::InRow), the tie
// (ShowsOver), and the greater nearness kept. The maximum and minimum of
// two equal values may differ from the plain loop's in the sign of a zero,
// which no comparison tells apart.
[[gnu::target("avx2")]] int32_t TestRowWide(const TDepthPlane& Plane, TNearness RowStart,
                                            int32_t Left, int32_t Right, TNearness* Nearest,
                                            int32_t* Shown) {
  static_assert(sizeof(TNearness) == sizeof(float));
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256 start = _mm256_set1_ps(RowStart);
  const __m256 along = _mm256_set1_ps(Plane.AlongColumn());
  const __m256 farthest = _mm256_set1_ps(Plane.Farthest());
  const __m256 nearest = _mm256_set1_ps(Plane.Nearest());
  const __m256 tie = _mm256_set1_ps(kNearTie);
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  const int32_t pixels = Right - Left + 1;
  int32_t shown = 0;
  for (int32_t i = 0; i < pixels; i += 8) {
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(pixels - i), lanes);
    const __m256i fromAnchor =
        _mm256_add_epi32(_mm256_set1_epi32(Left + i - Plane.AnchorX()), lanes);
    const __m256 nearness = _mm256_min_ps(
        _mm256_max_ps(_mm256_add_ps(start, _mm256_mul_ps(along, _mm256_cvtepi32_ps(fromAnchor))),
                      farthest),
        nearest);
    float* const here = Nearest + Left + i;
    const __m256 before = _mm256_maskload_ps(here, mask);
    const __m256 threshold =
        _mm256_sub_ps(before, _mm256_mul_ps(tie, _mm256_and_ps(before, magnitude)));
    const __m256 shows =
        _mm256_and_ps(_mm256_cmp_ps(nearness, threshold, _CMP_GE_OQ), _mm256_castsi256_ps(mask));
    const __m256i showing = _mm256_castps_si256(shows);
    _mm256_maskstore_ps(here, showing, _mm256_max_ps(before, nearness));
    _mm256_maskstore_epi32(Shown + i, mask, showing);
    shown += __builtin_popcount(static_cast<unsigned>(_mm256_movemask_ps(shows)));
  }
  return shown;
}

}  // namespace
#endif

int32_t TestRow(const TDepthPlane& Plane, TNearness RowStart, int32_t Left, int32_t Right,
                TNearness* Nearest, int32_t* Shown) {
#ifdef VELTRANE_WIDE_DEPTH_TEST
  if (CanTestWide()) return TestRowWide(Plane, RowStart, Left, Right, Nearest, Shown);
#endif
  return TestRowPlainly(Plane, RowStart, Left, Right, Nearest, Shown);
}

}  // namespace veltrane
