#include "graph3d/TriangleRows.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELTRANE_WIDE_EDGES 1
#endif

namespace veltrane {

bool IsDrawable(const TDraw3D& Draw3D, TPixelPoint A, TPixelPoint B, TPixelPoint C) {
  const auto inside = [&Draw3D](TPixelPoint P) {
    return P.x >= 0 && P.x < Draw3D.Width() && P.y >= 0 && P.y < Draw3D.Height();
  };
  return inside(A) && inside(B) && inside(C);
}

void TTriangleRows::StartRows(int32_t Top, int32_t Bottom) {
  top_ = Top;
  bottom_ = Bottom;
  const size_t rows = static_cast<size_t>(bottom_ - top_) + 1;
  if (left_.size() < rows) {
    left_.resize(rows);
    right_.resize(rows);
  }
}

void TTriangleRows::Trace(TPixelPoint A, TPixelPoint B, TPixelPoint C) {
  StartRows(std::min({A.y, B.y, C.y}), std::max({A.y, B.y, C.y}));
  // The pixels of a row don't depend on the order of the edges. One edge
  // joins the top row to the bottom one and puts pixels into every row, so
  // it goes first and sets each row's ends; the other two widen them.
  if (std::min(A.y, C.y) == top_ && std::max(A.y, C.y) == bottom_) {
    TraceEdge<kSet>(A, C);
    TraceEdge<kWiden>(A, B);
    TraceEdge<kWiden>(B, C);
  } else if (std::min(A.y, B.y) == top_ && std::max(A.y, B.y) == bottom_) {
    TraceEdge<kSet>(A, B);
    TraceEdge<kWiden>(B, C);
    TraceEdge<kWiden>(A, C);
  } else {
    TraceEdge<kSet>(B, C);
    TraceEdge<kWiden>(A, B);
    TraceEdge<kWiden>(A, C);
  }
}

bool TTriangleRows::TraceQuad(TPixelPoint A, TPixelPoint B, TPixelPoint C, TPixelPoint D) {
  const int32_t sharedTop = std::min(A.y, C.y), sharedBottom = std::max(A.y, C.y);
  if ((B.y < sharedTop && D.y < sharedTop) || (B.y > sharedBottom && D.y > sharedBottom))
    return false;
  StartRows(std::min({sharedTop, B.y, D.y}), std::max({sharedBottom, B.y, D.y}));
#ifdef VELTRANE_WIDE_EDGES
  if (wide_ && bottom_ - top_ < 16 && FitsWideEdges(A, C) && FitsWideEdges(A, B) &&
      FitsWideEdges(B, C) && FitsWideEdges(C, D) && FitsWideEdges(D, A)) {
    TraceQuadWide(A, B, C, D);
    return true;
  }
#endif
  if (sharedTop == top_ && sharedBottom == bottom_) {
    // A-C reaches every row.
    TraceEdge<kSet>(A, C);
  } else {
    const size_t rows = static_cast<size_t>(bottom_ - top_) + 1;
    std::fill_n(left_.begin(), rows, std::numeric_limits<int32_t>::max());
    std::fill_n(right_.begin(), rows, std::numeric_limits<int32_t>::min());
    TraceEdge<kWiden>(A, C);
  }
  TraceEdge<kWiden>(A, B);
  TraceEdge<kWiden>(B, C);
  TraceEdge<kWiden>(C, D);
  TraceEdge<kWiden>(D, A);
  return true;
}

// Sixteen rows at a time where the processor can and the edge fits, else
// the plain loop: the same pixels.
template <TTriangleRows::TEdgeMode Mode>
void TTriangleRows::TraceEdge(TPixelPoint A, TPixelPoint B) {
#ifdef VELTRANE_WIDE_EDGES
  if (wide_ && FitsWideEdges(A, B)) {
    TraceEdgeWide<Mode>(A, B);
    return;
  }
#endif
  TraceEdgePlain<Mode>(A, B);
}

// DrawLine's pixels exactly: the endpoints ordered left to right, and
// Bresenham's decision value with its tie rule (an e of exactly 0 does not
// step the minor axis). With a the major and b the minor extent, e starts at
// 2b - a and the minor axis steps at iteration i + 1 exactly when
// 2b (i + 1) - a > 2a m, m being its steps so far; so after i iterations it
// has stepped m(i) = ceil((2b i - a) / 2a) times. That closed form gives each
// row's ends directly, without a branch per pixel that the processor cannot
// foresee.
template <TTriangleRows::TEdgeMode Mode>
void TTriangleRows::TraceEdgePlain(TPixelPoint A, TPixelPoint B) {
  if (B.x < A.x) std::swap(A, B);
  const int64_t dx = B.x - A.x;
  const int64_t dy = B.y - A.y;
  const int32_t stepY = dy < 0 ? -1 : 1;
  const int64_t ady = dy < 0 ? -dy : dy;
  if (dx >= ady) {
    // x major: row k holds the run of iterations whose m(i) is k, from
    // floor((2ak - a) / 2b) + 1 to floor((2ak + a) / 2b), the last row
    // running to the end. The quotient is carried from row to row. Inside
    // the image every term fits 32 unsigned bits.
    const uint32_t a = static_cast<uint32_t>(dx), b = static_cast<uint32_t>(ady);
    if (b == 0) {
      Reach<Mode>(A.x, B.x, A.y);
      return;
    }
    const uint32_t divisor = 2 * b;
    const uint32_t wholeStep = (2 * a) / divisor, restStep = (2 * a) % divisor;
    uint32_t quotient = a / divisor, rest = a % divisor;  // of (2ak + a) / 2b for k = 0
    int32_t first = A.x;
    int32_t y = A.y;
    for (uint32_t k = 0; k < b; ++k, y += stepY) {
      const int32_t last = A.x + static_cast<int32_t>(quotient);
      Reach<Mode>(first, last, y);
      first = last + 1;
      quotient += wholeStep;
      rest += restStep;
      const uint32_t carry = rest >= divisor;
      quotient += carry;
      rest -= carry * divisor;
    }
    Reach<Mode>(first, B.x, y);
  } else {
    // y major: one pixel per row; the minor step is taken without a branch.
    const int64_t a = ady, b = dx;
    const int64_t straight = 2 * b, diagonal = 2 * (b - a);
    int32_t x = A.x, y = A.y;
    int64_t e = 2 * b - a;
    Reach<Mode>(x, x, y);
    for (int64_t i = 0; i < a; ++i) {
      const bool step = e > 0;
      y += stepY;
      x += step;
      e += step ? diagonal : straight;
      Reach<Mode>(x, x, y);
    }
  }
}

bool TTriangleRows::CanTraceWideEdges() {
#ifdef VELTRANE_WIDE_EDGES
  static const bool can = __builtin_cpu_supports("avx512f");
  return can;
#else
  return false;
#endif
}

#ifdef VELTRANE_WIDE_EDGES
namespace {

// The zero-masked forms of the intrinsics with every lane on: the plain
// ones start from an undefined vector, which GCC 12 warns about.
constexpr __mmask16 kAll = 0xFFFF;

// The floor of N / Divisor in each lane where N >= 0.
[[gnu::target("avx512f")]] inline __m512i Floor(__m512i N, __m512 Divisor) {
  return _mm512_maskz_cvttps_epi32(kAll, _mm512_div_ps(_mm512_maskz_cvtepi32_ps(kAll, N), Divisor));
}

// The same pixels, sixteen rows at a time: lane j holds row Row0 + j, the
// edge's k-th row from A. A facet's edges span a few rows each, so the plain
// loop's work per edge was mostly its start and its branches.
//
// Each row's ends come from the closed forms above, floor(n / d) with
// 0 <= n < 2^23 and 0 < d < 2^12. A single-precision quotient, correctly
// rounded, has the same floor: if n / d is not whole it lies at least 1 / d
// below the next whole number q + 1, farther than half a unit of q + 1 (at
// most (n / d + 1) 2^-24) since n + d < 2^24; and rounding cannot carry it
// below floor(n / d) either.
struct TEdgeLanes {
  __m512i First;  // the edge's columns in each lane's row
  __m512i Last;
  __mmask16 Rows;  // the lanes whose rows the edge reaches
};

[[gnu::target("avx512f")]] inline TEdgeLanes EdgeLanes(TPixelPoint A, TPixelPoint B, int32_t Row0) {
  if (B.x < A.x) std::swap(A, B);
  const int32_t dx = B.x - A.x;
  const int32_t dy = B.y - A.y;
  const int32_t ady = dy < 0 ? -dy : dy;
  const bool xMajor = dx >= ady;
  // x major: a = dx, b = ady, row k from First to Last; y major: a = ady,
  // b = dx, one pixel per row.
  const int32_t a = xMajor ? dx : ady;
  const int32_t b = xMajor ? ady : dx;
  const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i ax = _mm512_set1_epi32(A.x);
  const __m512i bx = _mm512_set1_epi32(B.x);
  // k = row - A.y going down, A.y - row going up.
  const __m512i down = _mm512_add_epi32(lane, _mm512_set1_epi32(Row0 - A.y));
  const __m512i k = dy >= 0 ? down : _mm512_sub_epi32(_mm512_setzero_si512(), down);
  TEdgeLanes edge;
  edge.Rows = _mm512_cmpge_epi32_mask(k, _mm512_setzero_si512()) &
              _mm512_cmple_epi32_mask(k, _mm512_set1_epi32(ady));
  if (xMajor) {
    if (b == 0) {
      edge.First = ax;
      edge.Last = bx;
      return edge;
    }
    // Last = A.x + floor((2ak + a) / 2b), the last row to B.x; First = the
    // last of row k - 1, plus one, the first row from A.x.
    const __m512 divisor = _mm512_set1_ps(static_cast<float>(2 * b));
    const __m512i n =
        _mm512_add_epi32(_mm512_mullo_epi32(k, _mm512_set1_epi32(2 * a)), _mm512_set1_epi32(a));
    edge.Last = _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(k, _mm512_set1_epi32(b)),
                                        _mm512_add_epi32(ax, Floor(n, divisor)), bx);
    const __m512i before = _mm512_sub_epi32(n, _mm512_set1_epi32(2 * a));
    edge.First =
        _mm512_add_epi32(_mm512_add_epi32(ax, Floor(before, divisor)), _mm512_set1_epi32(1));
    edge.First =
        _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(k, _mm512_setzero_si512()), edge.First, ax);
  } else {
    // x = A.x + m(k), m(k) = ceil((2bk - a) / 2a) = floor((2bk + a - 1) / 2a).
    const __m512 divisor = _mm512_set1_ps(static_cast<float>(2 * a));
    const __m512i n =
        _mm512_add_epi32(_mm512_mullo_epi32(k, _mm512_set1_epi32(2 * b)), _mm512_set1_epi32(a - 1));
    edge.First = edge.Last = _mm512_add_epi32(ax, Floor(n, divisor));
  }
  return edge;
}

}  // namespace

template <TTriangleRows::TEdgeMode Mode>
[[gnu::target("avx512f")]] void TTriangleRows::TraceEdgeWide(TPixelPoint A, TPixelPoint B) {
  const int32_t low = std::min(A.y, B.y), high = std::max(A.y, B.y);
  for (int32_t row0 = low; row0 <= high; row0 += 16) {
    const TEdgeLanes edge = EdgeLanes(A, B, row0);
    int32_t* const leftOf = left_.data() + (row0 - top_);
    int32_t* const rightOf = right_.data() + (row0 - top_);
    __m512i first = edge.First, last = edge.Last;
    if constexpr (Mode == kWiden) {
      first = _mm512_maskz_min_epi32(kAll, first, _mm512_maskz_loadu_epi32(edge.Rows, leftOf));
      last = _mm512_maskz_max_epi32(kAll, last, _mm512_maskz_loadu_epi32(edge.Rows, rightOf));
    }
    _mm512_mask_storeu_epi32(leftOf, edge.Rows, first);
    _mm512_mask_storeu_epi32(rightOf, edge.Rows, last);
  }
}

// TraceQuad's rows when they number sixteen or fewer: the five edges' lanes
// joined in registers, and stored once.
[[gnu::target("avx512f")]] void TTriangleRows::TraceQuadWide(TPixelPoint A, TPixelPoint B,
                                                             TPixelPoint C, TPixelPoint D) {
  __m512i first = _mm512_set1_epi32(std::numeric_limits<int32_t>::max());
  __m512i last = _mm512_set1_epi32(std::numeric_limits<int32_t>::min());
  for (const auto& [P, Q] :
       {std::pair{A, C}, std::pair{A, B}, std::pair{B, C}, std::pair{C, D}, std::pair{D, A}}) {
    const TEdgeLanes edge = EdgeLanes(P, Q, top_);
    first = _mm512_mask_min_epi32(first, edge.Rows, first, edge.First);
    last = _mm512_mask_max_epi32(last, edge.Rows, last, edge.Last);
  }
  const __mmask16 rows = static_cast<__mmask16>((uint32_t{1} << (bottom_ - top_ + 1)) - 1);
  _mm512_mask_storeu_epi32(left_.data(), rows, first);
  _mm512_mask_storeu_epi32(right_.data(), rows, last);
}
#endif

void TTriangleRows::Paint(TDraw3D& Draw3D, uint8_t Red, uint8_t Green, uint8_t Blue) const {
  for (int32_t y = top_; y <= bottom_; ++y) {
    const int32_t l = Left(y);
    PaintRun(Draw3D.ScanLine(y) + static_cast<size_t>(l) * 3, Right(y) - l + 1, Red, Green, Blue);
  }
}

}  // namespace veltrane
