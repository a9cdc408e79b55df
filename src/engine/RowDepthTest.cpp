#include "engine/RowDepthTest.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELTRANE_WIDE_DEPTH_TEST 1
#endif

namespace veltrane {

int32_t TestRowPlainly(const TDepthPlane& Plane, TNearness RowStart, int32_t Left, int32_t Right,
                       TNearness* Nearest, uint8_t* Shown) {
  int32_t shown = 0;
  std::fill_n(Shown, (Right - Left) / kDepthTestGroup + 1, uint8_t{0});
  for (int32_t x = Left; x <= Right; ++x) {
    const TNearness nearness = Plane.InRow(RowStart, x);
    const bool shows = ShowsOver(nearness, Nearest[x]);
    if (!shows) continue;
    Nearest[x] = std::max(Nearest[x], nearness);
    Shown[(x - Left) / kDepthTestGroup] |= 1U << ((x - Left) % kDepthTestGroup);
    ++shown;
  }
  return shown;
}

#ifdef VELTRANE_WIDE_DEPTH_TEST
namespace {

bool CanTestWide() {
  static const bool can = __builtin_cpu_supports("avx2");
  return can;
}

// TestRowPlainly's steps on eight lanes, the pixels past the row's end
// masked out: the nearness along the row (TDepthPlane::InRow), the tie
// (ShowsOver), and the greater nearness kept. Every group is loaded and
// stored whole, the lanes that do not show as they were: a masked store
// costs many times a plain one on some processors. The maximum and minimum
// of two equal values may differ from the plain loop's in the sign of a
// zero, which no comparison tells apart.
[[gnu::target("avx2")]] int32_t TestRowWide(const TDepthPlane& Plane, TNearness RowStart,
                                            int32_t Left, int32_t Right, TNearness* Nearest,
                                            uint8_t* Shown) {
  static_assert(sizeof(TNearness) == sizeof(float));
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256 start = _mm256_set1_ps(RowStart);
  const __m256 along = _mm256_set1_ps(Plane.AlongColumn());
  const __m256 farthest = _mm256_set1_ps(Plane.Farthest());
  const __m256 nearest = _mm256_set1_ps(Plane.Nearest());
  const __m256 tie = _mm256_set1_ps(kNearTie);
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  const int32_t pixels = Right - Left + 1;
  __m256i fromAnchor = _mm256_add_epi32(_mm256_set1_epi32(Left - Plane.AnchorX()), lanes);
  const __m256i step = _mm256_set1_epi32(kDepthTestGroup);
  int32_t shown = 0;
  for (int32_t i = 0; i < pixels; i += kDepthTestGroup) {
    const __m256 nearness = _mm256_min_ps(
        _mm256_max_ps(_mm256_add_ps(start, _mm256_mul_ps(along, _mm256_cvtepi32_ps(fromAnchor))),
                      farthest),
        nearest);
    fromAnchor = _mm256_add_epi32(fromAnchor, step);
    float* const here = Nearest + Left + i;
    const __m256 before = _mm256_loadu_ps(here);
    const __m256 threshold =
        _mm256_sub_ps(before, _mm256_mul_ps(tie, _mm256_and_ps(before, magnitude)));
    const __m256 inRow =
        _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(pixels - i), lanes));
    const __m256 shows = _mm256_and_ps(_mm256_cmp_ps(nearness, threshold, _CMP_GE_OQ), inRow);
    _mm256_storeu_ps(here, _mm256_blendv_ps(before, _mm256_max_ps(before, nearness), shows));
    const auto bits = static_cast<unsigned>(_mm256_movemask_ps(shows));
    Shown[i / kDepthTestGroup] = static_cast<uint8_t>(bits);
    shown += __builtin_popcount(bits);
  }
  return shown;
}

}  // namespace
#endif

int32_t TestRow(const TDepthPlane& Plane, TNearness RowStart, int32_t Left, int32_t Right,
                TNearness* Nearest, uint8_t* Shown) {
#ifdef VELTRANE_WIDE_DEPTH_TEST
  if (CanTestWide()) return TestRowWide(Plane, RowStart, Left, Right, Nearest, Shown);
#endif
  return TestRowPlainly(Plane, RowStart, Left, Right, Nearest, Shown);
}

}  // namespace veltrane
