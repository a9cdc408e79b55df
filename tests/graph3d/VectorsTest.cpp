/*
 * Checks the vector helpers for difference, cross product, dot product, length and the cosine
 * between two vectors. Difference and cross product write into an output record, so their table
 * rows go through one helper that also lays the output over an input. Further tests take the
 * arithmetic past the double range, where lengths must still come out and the other operations
 * must raise EFloatError. The cosine is checked down to its length guard and the order of its
 * divisions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/FloatError.h"
#include "graph3d/Vectors.h"

namespace veltrane {
namespace {

struct TProductCase {
  TPoint3D A, B, Expected;
};

// The result is right whether it goes to a fresh record or over either input.
void ExpectSameWhereverWritten(void (*Operation)(const TPoint3D&, const TPoint3D&, TPoint3D&),
                               const TProductCase& C) {
  TPoint3D fresh;
  Operation(C.A, C.B, fresh);
  EXPECT_EQ(fresh, C.Expected);
  // Input and output are now one object, so writing x before y is computed would show. For (1,2,3)
  // x (4,5,6), y is 3*4 - 1*6 = 6, but with x already overwritten by -3 it would be 3*4 + 3*6 =
  // 30.
  TPoint3D overA = C.A;
  Operation(overA, C.B, overA);
  EXPECT_EQ(overA, C.Expected);
  TPoint3D overB = C.B;
  Operation(C.A, overB, overB);
  EXPECT_EQ(overB, C.Expected);
}

TEST(VectorDiff, GivesTheVectorFromFirstToSecondAlsoOverItsOwnInput) {
  const TProductCase cases[] = {
      {{1, 2, 3}, {4, 6, 8}, {3, 4, 5}},
      {{4, 6, 8}, {1, 2, 3}, {-3, -4, -5}},
      {{-1.5, 0, 2}, {0.5, -7, 2}, {2, -7, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "expected " << c.Expected.x << "," << c.Expected.y << "," << c.Expected.z);
    ExpectSameWhereverWritten(&VectorDiff, c);
  }
}

TEST(CrossProduct, IsRightHandedAlsoOverItsOwnInput) {
  const TProductCase cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "expected " << c.Expected.x << "," << c.Expected.y << "," << c.Expected.z);
    ExpectSameWhereverWritten(&CrossProduct, c);
  }
}

TEST(DotProductAndVectorLength, GiveExactValues) {
  EXPECT_EQ(DotProduct({1, 2, 3}, {4, 5, 6}), 32);
  EXPECT_EQ(DotProduct({1, 0, 0}, {0, 1, 0}), 0);
  EXPECT_EQ(VectorLength({3, 4, 12}), 13);
  EXPECT_EQ(VectorLength({0, 0, 0}), 0);
}

// Squares are summed in the wide format: they neither overflow nor vanish
// where a plain double sum would.
TEST(VectorLength, SumsSquaresBeyondTheDoubleRange) {
  // 1e300 squared is 1e600, past the largest double (about 1.8e308), though the length itself
  // fits. Likewise 1e-200 squared is 1e-400, which a double would flush to 0.
  EXPECT_DOUBLE_EQ(VectorLength({1e300, 1e300, 0}), std::sqrt(2.0) * 1e300);
  EXPECT_DOUBLE_EQ(VectorLength({3e200, 0, 4e200}), 5e200);
  EXPECT_EQ(VectorLength({0, 1e-200, 0}), 1e-200);
  EXPECT_DOUBLE_EQ(VectorLength({3e-170, 4e-170, 0}), 5e-170);
}

TEST(VectorHelpers, AResultBeyondTheDoubleRangeIsAnOverflow) {
  const double big = std::numeric_limits<double>::max();
  TPoint3D r;
  const std::function<void()> overflowing[] = {
      [&] {
        // Second minus first is big - (-big), twice the largest double.
        VectorDiff({-big, 0, 0}, {big, 0, 0}, r);
      },
      [&] {
        CrossProduct({0, 1e200, 0}, {0, 0, 1e200}, r);
      },
      [] {
        DotProduct({1e200, 0, 0}, {1e200, 0, 0});
      },
  };
  for (const auto& operation : overflowing) {
    try {
      operation();
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining operations are still tried.
      ADD_FAILURE() << "no overflow raised";
    } catch (const EFloatError& e) {
      EXPECT_EQ(e.Fault(), TFault::Overflow);
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
}

TEST(CosAngle, GivesTheCosineOrZeroForAVectorWithoutDirection) {
  // The nearest double below 1e-25. Together with the rows at 1e-25 itself it pins the guard to
  // one value, on either side of the product.
  const double justBelowGuard = std::nextafter(1e-25, 0.0);
  struct {
    TPoint3D A, B;
    double Expected;
  } const cases[] = {
      {{2, 0, 0}, {-3, 0, 0}, -1},
      {{1, 1, 0}, {1, 0, 0}, std::sqrt(0.5)},
      {{0, 5, 0}, {0, 0, 2}, 0},
      {{0, 0, 0}, {1, 0, 0}, 0},
      {{1, 0, 0}, {1e-26, 0, 0}, 0},
      // The guard is strict and compares lengths, not their squares.
      {{1e-25, 0, 0}, {1, 0, 0}, 1},
      {{1, 0, 0}, {0, 1e-25, 0}, 0},
      {{justBelowGuard, 0, 0}, {1, 0, 0}, 0},
      {{1, 0, 0}, {0, justBelowGuard, 0}, 0},
      {{1e-20, 1e-20, 0}, {0, -1, 0}, -std::sqrt(0.5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "A=(" << c.A.x << "," << c.A.y << "," << c.A.z << ") B=("
                                      << c.B.x << "," << c.B.y << "," << c.B.z << ")");
    EXPECT_NEAR(CosAngle(c.A, c.B), c.Expected, 1e-15);
  }
}

// The dot product is divided by |A| first, then by |B|; the other order, or
// one division by the product of the lengths, ends on a different last bit.
TEST(CosAngle, DividesByTheFirstLengthFirst) {
  // Compared with EXPECT_EQ, since a tolerance would hide the last bit. Here the dot product is 16
  // - 7 + 45 = 54 and the lengths are the roots of 90 and 134.
  EXPECT_EQ(CosAngle({-8, -1, -5}, {-2, 7, -9}), 0.4917225282373377);
  EXPECT_EQ(CosAngle({3, -8, 9}, {9, 1, 9}), 0.63116925741314889);
  EXPECT_EQ(CosAngle({2, 9, 8}, {5, -9, -8}), -0.84823497105879919);
}

}  // namespace
}  // namespace veltrane
