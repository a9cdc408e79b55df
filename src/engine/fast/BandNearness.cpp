#include "engine/fast/BandNearness.h"

#include <algorithm>
#include <cstdint>

#include "graph3d/TriangleRows.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELTRANE_WIDE_DEPTH_TEST 1
#endif

namespace veltrane {

static_assert(kNothingNear < -kWidestRowStart, "no triangle's nearness is nothing");

namespace {

void PaintPixel(uint8_t* Pixel, TPackedColour Colour) {
  Pixel[0] = static_cast<uint8_t>(Colour);
  Pixel[1] = static_cast<uint8_t>(Colour >> 8U);
  Pixel[2] = static_cast<uint8_t>(Colour >> 16U);
}

// Columns Left..Right of a row of the picture, none when Left > Right.
void PaintBackground(uint8_t* Line, int32_t Left, int32_t Right, TFacetColour Background) {
  if (Left > Right) return;
  PaintRun(Line + ptrdiff_t{3} * Left, Right - Left + 1, Background.R, Background.G, Background.B);
}

}  // namespace

void PaintRowsPlainly(const TDepthPlane& Plane, const TRowRun* Runs, int32_t First, int32_t Last,
                      const TBandRows& Band, TFacetColour Colour) {
  const TPackedColour packed = Packed(Colour);
  for (int32_t y = First; y <= Last; ++y) {
    const ptrdiff_t row = y - First;
    TNearness* const nearest = Band.Nearest + row * Band.Stride;
    TPackedColour* const colours = Band.Colours + row * Band.Stride;
    const TNearness rowStart = Plane.RowStart(y);
    for (int32_t x = Runs[row].Left; x <= Runs[row].Right; ++x) {
      const TNearness nearness = Plane.InRow(rowStart, x);
      if (!ShowsOver(nearness, nearest[x])) continue;
      nearest[x] = std::max(nearest[x], nearness);
      colours[x] = packed;
    }
  }
}

void ResolveRowsPlainly(int32_t Rows, int32_t Left, int32_t Right, const TBandRows& Band,
                        const TPictureRows& Picture, const TFacetColour* Background) {
  for (int32_t row = 0; row < Rows; ++row) {
    TNearness* const nearest = Band.Nearest + row * Band.Stride;
    const TPackedColour* const colours = Band.Colours + row * Band.Stride;
    uint8_t* const line = Picture.Line + row * Picture.LineStride;
    if (Background != nullptr) PaintBackground(line, 0, std::min(Left, Right + 1) - 1, *Background);
    for (int32_t x = Left; x <= Right; ++x) {
      if (nearest[x] != kNothingNear) {
        PaintPixel(line + ptrdiff_t{3} * x, colours[x]);
      } else if (Background != nullptr) {
        PaintPixel(line + ptrdiff_t{3} * x, Packed(*Background));
      }
      nearest[x] = kNothingNear;
    }
    if (Background != nullptr) PaintBackground(line, Right + 1, Picture.Columns - 1, *Background);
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
// (ShowsOver), and the greater nearness and the colour kept. Every group is
// loaded and stored whole, the lanes that do not show as they were: a
// masked store costs many times a plain one on some processors. The maximum
// and minimum of two equal values may differ from the plain loop's in the
// sign of a zero, which no comparison tells apart.
[[gnu::target("avx2")]] void PaintRowsWide(const TDepthPlane& Plane, const TRowRun* Runs,
                                           int32_t First, int32_t Last, const TBandRows& Band,
                                           TFacetColour Colour) {
  static_assert(sizeof(TNearness) == sizeof(float) && sizeof(TPackedColour) == sizeof(float));
  constexpr int32_t kGroup = 8;
  const __m256 packed = _mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int>(Packed(Colour))));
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
    float* const kept = Band.Nearest + row * Band.Stride + left;
    auto* const colours = reinterpret_cast<float*>(Band.Colours + row * Band.Stride + left);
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
      _mm256_storeu_ps(colours + i, _mm256_blendv_ps(_mm256_loadu_ps(colours + i), packed, shows));
    }
  }
}

// Eight kept colours as the picture's 24 bytes, in the low 24 bytes: the
// low three bytes of each, side by side.
[[gnu::target("avx2")]] __m256i PixelBytes(__m256i Colours) {
  const __m256i low = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1,
                                       2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  return _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(Colours, low), join);
}

[[gnu::target("avx2")]] void StorePixels(uint8_t* Group, __m256i Colours) {
  const __m256i bytes = PixelBytes(Colours);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(Group), _mm256_castsi256_si128(bytes));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(Group + 16), _mm256_extracti128_si256(bytes, 1));
}

// One pixel as ResolveRowsPlainly resolves it, given a background.
void ResolvePixel(TNearness& Kept, TPackedColour Colour, uint8_t* Pixel, TPackedColour Background) {
  PaintPixel(Pixel, Kept != kNothingNear ? Colour : Background);
  Kept = kNothingNear;
}

// ResolveRowsPlainly's steps given a background, on the band as one run of
// pixels: its rows lie end to end in its buffers and in the picture, and
// beyond columns Left..Right every nearness is nothing already, so every
// pixel there takes the background as the plain loop gives it. Sixteen
// pixels at a time make 48 bytes, three whole 16-byte stores; a group whose
// nearnesses are all nothing is not set to nothing again. Streaming, the
// stores start on a 16-byte boundary and go around the caches: a picture too
// large for them is written once here and read by nothing before the
// rendering ends, and a store that fills whole lines need not read them
// first.
[[gnu::target("avx2")]] void ResolveBandWide(int32_t Pixels, TNearness* Kept,
                                             const TPackedColour* Colours, uint8_t* Line,
                                             TPackedColour Background, bool Stream) {
  constexpr int32_t kSixteen = 16;
  const __m256 nothing = _mm256_set1_ps(kNothingNear);
  const __m256 background = _mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int>(Background)));
  int32_t i = 0;
  if (Stream) {
    for (; i < Pixels && reinterpret_cast<uintptr_t>(Line + ptrdiff_t{3} * i) % 16 != 0; ++i)
      ResolvePixel(Kept[i], Colours[i], Line + ptrdiff_t{3} * i, Background);
  }
  for (; i + kSixteen <= Pixels; i += kSixteen) {
    const __m256 uncovered0 = _mm256_cmp_ps(_mm256_loadu_ps(Kept + i), nothing, _CMP_EQ_OQ);
    const __m256 uncovered1 = _mm256_cmp_ps(_mm256_loadu_ps(Kept + i + 8), nothing, _CMP_EQ_OQ);
    if ((_mm256_movemask_ps(uncovered0) & _mm256_movemask_ps(uncovered1)) != 0xFF) {
      _mm256_storeu_ps(Kept + i, nothing);
      _mm256_storeu_ps(Kept + i + 8, nothing);
    }
    const auto* const colours = reinterpret_cast<const float*>(Colours + i);
    const __m256i first = PixelBytes(
        _mm256_castps_si256(_mm256_blendv_ps(_mm256_loadu_ps(colours), background, uncovered0)));
    const __m256i next = PixelBytes(_mm256_castps_si256(
        _mm256_blendv_ps(_mm256_loadu_ps(colours + 8), background, uncovered1)));
    const __m128i bytes[3] = {
        _mm256_castsi256_si128(first),
        _mm_unpacklo_epi64(_mm256_extracti128_si256(first, 1), _mm256_castsi256_si128(next)),
        _mm_alignr_epi8(_mm256_extracti128_si256(next, 1), _mm256_castsi256_si128(next), 8)};
    auto* const out = reinterpret_cast<__m128i*>(Line + ptrdiff_t{3} * i);
    for (int k = 0; k < 3; ++k) {
      if (Stream) {
        _mm_stream_si128(out + k, bytes[k]);
      } else {
        _mm_storeu_si128(out + k, bytes[k]);
      }
    }
  }
  for (; i < Pixels; ++i)
    ResolvePixel(Kept[i], Colours[i], Line + ptrdiff_t{3} * i, Background);
  // Streamed stores are ordered with no others: they are all done before
  // the thread says that the band is.
  if (Stream) _mm_sfence();
}

// ResolveRowsPlainly's steps without a background, on groups of eight
// pixels, the last few of a row one at a time: only the pixels that a
// triangle reached are written.
[[gnu::target("avx2")]] void ResolveRowsWide(int32_t Rows, int32_t Left, int32_t Right,
                                             const TBandRows& Band, const TPictureRows& Picture) {
  constexpr int32_t kGroup = 8;
  const __m256 nothing = _mm256_set1_ps(kNothingNear);
  const int32_t pixels = Right - Left + 1;
  for (int32_t row = 0; row < Rows; ++row) {
    float* const kept = Band.Nearest + row * Band.Stride + Left;
    const TPackedColour* const colours = Band.Colours + row * Band.Stride + Left;
    uint8_t* const run = Picture.Line + row * Picture.LineStride + ptrdiff_t{3} * Left;
    int32_t i = 0;
    for (; i + kGroup <= pixels; i += kGroup) {
      const __m256 uncovered = _mm256_cmp_ps(_mm256_loadu_ps(kept + i), nothing, _CMP_EQ_OQ);
      _mm256_storeu_ps(kept + i, nothing);
      const auto reached = static_cast<unsigned>(~_mm256_movemask_ps(uncovered)) & 0xFFU;
      if (reached == 0xFFU) {
        StorePixels(run + ptrdiff_t{3} * i,
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + i)));
        continue;
      }
      for (unsigned bits = reached; bits != 0; bits &= bits - 1) {
        const int lane = __builtin_ctz(bits);
        PaintPixel(run + ptrdiff_t{3} * (i + lane), colours[i + lane]);
      }
    }
    for (; i < pixels; ++i) {
      if (kept[i] != kNothingNear) PaintPixel(run + ptrdiff_t{3} * i, colours[i]);
      kept[i] = kNothingNear;
    }
  }
}

}  // namespace
#endif

void PaintRows(const TDepthPlane& Plane, const TRowRun* Runs, int32_t First, int32_t Last,
               const TBandRows& Band, TFacetColour Colour, bool Wide) {
#ifdef VELTRANE_WIDE_DEPTH_TEST
  if (Wide && CanTestWide()) {
    PaintRowsWide(Plane, Runs, First, Last, Band, Colour);
    return;
  }
#else
  static_cast<void>(Wide);
#endif
  PaintRowsPlainly(Plane, Runs, First, Last, Band, Colour);
}

void ResolveRows(int32_t Rows, int32_t Left, int32_t Right, const TBandRows& Band,
                 const TPictureRows& Picture, const TFacetColour* Background, bool Wide) {
#ifdef VELTRANE_WIDE_DEPTH_TEST
  const bool wide = Wide && CanTestWide();
  if (wide && Background == nullptr) {
    ResolveRowsWide(Rows, Left, Right, Band, Picture);
    return;
  }
  if (wide && Band.Stride == Picture.Columns &&
      Picture.LineStride == ptrdiff_t{3} * Picture.Columns) {
    ResolveBandWide(Rows * Picture.Columns, Band.Nearest, Band.Colours, Picture.Line,
                    Packed(*Background), Picture.Stream);
    return;
  }
#else
  static_cast<void>(Wide);
#endif
  ResolveRowsPlainly(Rows, Left, Right, Band, Picture, Background);
}

}  // namespace veltrane
