#include "engine/RowDepthTest.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELTRANE_WIDE_DEPTH_TEST 1
#endif

namespace veltrane {

namespace {

void PaintPixel(uint8_t* Pixel, TFacetColour Colour) {
  Pixel[0] = Colour.B;
  Pixel[1] = Colour.G;
  Pixel[2] = Colour.R;
}

}  // namespace

void PaintRowsPlainly(const TDepthPlane& Plane, const TRowRun* Runs, int32_t First, int32_t Last,
                      const TRowsTarget& Target, TFacetColour Colour) {
  for (int32_t y = First; y <= Last; ++y) {
    const ptrdiff_t row = y - First;
    TNearness* const nearest = Target.Nearest + row * Target.NearestStride;
    uint8_t* const line = Target.Line + row * Target.LineStride;
    const TNearness rowStart = Plane.RowStart(y);
    for (int32_t x = Runs[row].Left; x <= Runs[row].Right; ++x) {
      const TNearness nearness = Plane.InRow(rowStart, x);
      if (!ShowsOver(nearness, nearest[x])) continue;
      nearest[x] = std::max(nearest[x], nearness);
      PaintPixel(line + ptrdiff_t{3} * x, Colour);
    }
  }
}

#ifdef VELTRANE_WIDE_DEPTH_TEST
namespace {

bool CanTestWide() {
  static const bool can = __builtin_cpu_supports("avx2");
  return can;
}

// PaintRowsPlainly's steps on eight lanes, the pixels past a run's end
// masked out: the nearness along the row (TDepthPlane::InRow), the tie
// (ShowsOver), and the greater nearness kept. Every group of nearnesses is
// loaded and stored whole, the lanes that do not show as they were: a
// masked store costs many times a plain one on some processors. A group
// whose eight pixels lie within the row has its 24 bytes read, the colour
// blended into the bytes of the pixels that show, and written back, whether
// none, some or all show: no branch on how many, which runs of every length
// make hard to foresee. A group that reaches past the row is painted pixel
// by pixel, as the bytes past the row may be another thread's. The maximum and minimum of two equal
// values may differ from the plain loop's in the sign of a zero, which no comparison tells apart.
[[gnu::target("avx2")]] void PaintRowsWide(const TDepthPlane& Plane, const TRowRun* Runs,
                                           int32_t First, int32_t Last, const TRowsTarget& Target,
                                           TFacetColour Colour) {
  static_assert(sizeof(TNearness) == sizeof(float));
  constexpr int32_t kGroup = 8;
  uint8_t pattern[24];
  for (int i = 0; i < 24; i += 3) {
    pattern[i] = Colour.B;
    pattern[i + 1] = Colour.G;
    pattern[i + 2] = Colour.R;
  }
  const __m128i firstBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern));
  const __m128i lastBytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pattern + 16));
  // Each byte of a group's colour as the bit of its pixel in the group's
  // mask: bytes 0 to 15, then 16 to 23.
  const __m128i firstPixel = _mm_setr_epi8(1, 1, 1, 2, 2, 2, 4, 4, 4, 8, 8, 8, 16, 16, 16, 32);
  const __m128i lastPixel =
      _mm_setr_epi8(32, 32, 64, 64, 64, static_cast<char>(0x80), static_cast<char>(0x80),
                    static_cast<char>(0x80), 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256 along = _mm256_set1_ps(Plane.AlongColumn());
  const __m256 farthest = _mm256_set1_ps(Plane.Farthest());
  const __m256 nearest = _mm256_set1_ps(Plane.Nearest());
  const __m256 tie = _mm256_set1_ps(kNearTie);
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  const __m256i step = _mm256_set1_epi32(kGroup);
  for (int32_t y = First; y <= Last; ++y) {
    const ptrdiff_t row = y - First;
    const int32_t left = Runs[row].Left;
    const int32_t pixels = Runs[row].Right - left + 1;
    float* const kept = Target.Nearest + row * Target.NearestStride + left;
    uint8_t* const line = Target.Line + row * Target.LineStride + ptrdiff_t{3} * left;
    const __m256 start = _mm256_set1_ps(Plane.RowStart(y));
    __m256i fromAnchor = _mm256_add_epi32(_mm256_set1_epi32(left - Plane.AnchorX()), lanes);
    for (int32_t i = 0; i < pixels; i += kGroup) {
      const __m256 nearness = _mm256_min_ps(
          _mm256_max_ps(_mm256_add_ps(start, _mm256_mul_ps(along, _mm256_cvtepi32_ps(fromAnchor))),
                        farthest),
          nearest);
      fromAnchor = _mm256_add_epi32(fromAnchor, step);
      const __m256 before = _mm256_loadu_ps(kept + i);
      const __m256 threshold =
          _mm256_sub_ps(before, _mm256_mul_ps(tie, _mm256_and_ps(before, magnitude)));
      const __m256 inRun =
          _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(pixels - i), lanes));
      const __m256 shows = _mm256_and_ps(_mm256_cmp_ps(nearness, threshold, _CMP_GE_OQ), inRun);
      _mm256_storeu_ps(kept + i, _mm256_blendv_ps(before, _mm256_max_ps(before, nearness), shows));
      auto bits = static_cast<unsigned>(_mm256_movemask_ps(shows));
      uint8_t* const group = line + ptrdiff_t{3} * i;
      if (left + i + kGroup <= Target.Columns) {
        const __m128i spread = _mm_set1_epi8(static_cast<char>(bits));
        const __m128i firstShown = _mm_cmpeq_epi8(_mm_and_si128(spread, firstPixel), firstPixel);
        const __m128i lastShown = _mm_cmpeq_epi8(_mm_and_si128(spread, lastPixel), lastPixel);
        auto* const firstAt = reinterpret_cast<__m128i*>(group);
        auto* const lastAt = reinterpret_cast<__m128i*>(group + 16);
        _mm_storeu_si128(firstAt,
                         _mm_blendv_epi8(_mm_loadu_si128(firstAt), firstBytes, firstShown));
        _mm_storel_epi64(lastAt, _mm_blendv_epi8(_mm_loadl_epi64(lastAt), lastBytes, lastShown));
        continue;
      }
      for (; bits != 0; bits &= bits - 1)
        PaintPixel(group + ptrdiff_t{3} * __builtin_ctz(bits), Colour);
    }
  }
}

}  // namespace
#endif

void PaintRows(const TDepthPlane& Plane, const TRowRun* Runs, int32_t First, int32_t Last,
               const TRowsTarget& Target, TFacetColour Colour) {
#ifdef VELTRANE_WIDE_DEPTH_TEST
  if (CanTestWide()) {
    PaintRowsWide(Plane, Runs, First, Last, Target, Colour);
    return;
  }
#endif
  PaintRowsPlainly(Plane, Runs, First, Last, Target, Colour);
}

}  // namespace veltrane
