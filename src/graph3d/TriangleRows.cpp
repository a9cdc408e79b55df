#include "graph3d/TriangleRows.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace veltrane {

bool IsDrawable(const TDraw3D& Draw3D, TPixelPoint A, TPixelPoint B, TPixelPoint C) {
  const auto Inside = [&Draw3D](TPixelPoint P) {
    return P.x >= 0 && P.x < Draw3D.Width() && P.y >= 0 && P.y < Draw3D.Height();
  };
  return Inside(A) && Inside(B) && Inside(C);
}

void TTriangleRows::StartRows(int32_t Top, int32_t Bottom) {
  top_ = Top;
  bottom_ = Bottom;
  const size_t Rows = static_cast<size_t>(bottom_ - top_) + 1;
  if (left_.size() < Rows) {
    left_.resize(Rows);
    right_.resize(Rows);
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
  const int32_t SharedTop = std::min(A.y, C.y), SharedBottom = std::max(A.y, C.y);
  if ((B.y < SharedTop && D.y < SharedTop) || (B.y > SharedBottom && D.y > SharedBottom))
    return false;
  StartRows(std::min({SharedTop, B.y, D.y}), std::max({SharedBottom, B.y, D.y}));
  if (SharedTop == top_ && SharedBottom == bottom_) {
    // A-C reaches every row.
    TraceEdge<kSet>(A, C);
  } else {
    const size_t Rows = static_cast<size_t>(bottom_ - top_) + 1;
    std::fill_n(left_.begin(), Rows, std::numeric_limits<int32_t>::max());
    std::fill_n(right_.begin(), Rows, std::numeric_limits<int32_t>::min());
    TraceEdge<kWiden>(A, C);
  }
  TraceEdge<kWiden>(A, B);
  TraceEdge<kWiden>(B, C);
  TraceEdge<kWiden>(C, D);
  TraceEdge<kWiden>(D, A);
  return true;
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
void TTriangleRows::TraceEdge(TPixelPoint A, TPixelPoint B) {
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
    const uint32_t Divisor = 2 * b;
    const uint32_t WholeStep = (2 * a) / Divisor, RestStep = (2 * a) % Divisor;
    uint32_t Quotient = a / Divisor, Rest = a % Divisor;  // of (2ak + a) / 2b for k = 0
    int32_t First = A.x;
    int32_t y = A.y;
    for (uint32_t k = 0; k < b; ++k, y += stepY) {
      const int32_t Last = A.x + static_cast<int32_t>(Quotient);
      Reach<Mode>(First, Last, y);
      First = Last + 1;
      Quotient += WholeStep;
      Rest += RestStep;
      const uint32_t Carry = Rest >= Divisor;
      Quotient += Carry;
      Rest -= Carry * Divisor;
    }
    Reach<Mode>(First, B.x, y);
  } else {
    // y major: one pixel per row; the minor step is taken without a branch.
    const int64_t a = ady, b = dx;
    const int64_t Straight = 2 * b, Diagonal = 2 * (b - a);
    int32_t x = A.x, y = A.y;
    int64_t e = 2 * b - a;
    Reach<Mode>(x, x, y);
    for (int64_t i = 0; i < a; ++i) {
      const bool Step = e > 0;
      y += stepY;
      x += Step;
      e += Step ? Diagonal : Straight;
      Reach<Mode>(x, x, y);
    }
  }
}

void TTriangleRows::Paint(TDraw3D& Draw3D, uint8_t Red, uint8_t Green, uint8_t Blue) const {
  for (int32_t Y = top_; Y <= bottom_; ++Y) {
    const int32_t L = Left(Y);
    PaintRun(Draw3D.ScanLine(Y) + static_cast<size_t>(L) * 3, Right(Y) - L + 1, Red, Green, Blue);
  }
}

}  // namespace veltrane
