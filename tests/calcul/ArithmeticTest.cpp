#include "calcul/Arithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "common/FloatError.h"

namespace veltrane {
namespace {

struct TPowerCase {
  double Base;
  double Exponent;
  double Expected;
};

TEST(PowerTest, WholeAndFractionalExponents) {
  const TPowerCase cases[] = {
      {0, 0, 1},
      {5, 0, 1},
      {2, 10, 1024},
      {-2, 3, -8},
      {-2, -2, 0.25},
      {2, -1, 0.5},
      {10, -3, 0.001},
      {0, 5, 0},
      {-8, 1.0 / 3, 1},
      {0, 0.5, 1},
      {-1, 2.5, 1},
      {4, 0.5, 2},
      {2, 2.9, std::exp(2.9 * std::log(2.0))},
      {1, 2000000000, 1},
      {1, 2.5, 1},
      {1, -12345.5, 1},
      {0.5, 2000000000, 0},
      {2, -2000000000, 0},
      {1e-300, 3, 0},
  };
  for (const TPowerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Base << " ^ " << c.Exponent);
    EXPECT_DOUBLE_EQ(Power(c.Base, c.Exponent), c.Expected);
  }
  EXPECT_NEAR(Power(2, 0.5), 1.41421356, 1e-8);
}

// Every step is rounded to a double, so the result is the chain of stored
// products; this one differs from the correctly rounded power in its last bit.
TEST(PowerTest, RoundsEveryStepOfAWholePower) {
  double chain = 1;
  for (int i = 0; i < 7; ++i)
    chain = static_cast<double>(static_cast<long double>(chain) * 1.1);
  EXPECT_EQ(Power(1.1, 7), chain);
}

TEST(PowerTest, AZeroReachedEarlyKeepsTheSignOfTheRemainingSteps) {
  // (-0.5)^n underflows to a signed zero long before n steps; the sign is that
  // of (-1)^n as with every step carried out.
  EXPECT_TRUE(std::signbit(Power(-0.5, 2001)));
  EXPECT_FALSE(std::signbit(Power(-0.5, 2000)));
  EXPECT_TRUE(std::signbit(Power(-0.5, 2000000001)));
  EXPECT_FALSE(std::signbit(Power(-0.5, 2000000000)));
  EXPECT_TRUE(std::signbit(Power(-2, -2000000001)));
}

// A base of magnitude 1 repeats its magnitude at once, so the whole exponent
// of billions of steps is decided by its parity, exactly as the steps would.
TEST(PowerTest, RepeatingStepsSettleTheResultExactly) {
  const TPowerCase cases[] = {
      {-1, 2000000001, -1},   {-1, 2000000000, 1}, {-1, -2000000001, -1},
      {-1, -2147483648.0, 1}, {1, -2000000000, 1},
  };
  for (const TPowerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Base << " ^ " << c.Exponent);
    EXPECT_EQ(Power(c.Base, c.Exponent), c.Expected);
  }
  // A negative zero base gives the sign of the last step.
  EXPECT_TRUE(std::signbit(Power(-0.0, 3)));
  EXPECT_FALSE(std::signbit(Power(-0.0, 2)));
}

// Up to the step limit every step is rounded; one step more and the power is
// taken in one go, which stays within a unit in the last place of the true
// power (the rounded steps drift from it by about 1e-13 at the limit).
TEST(PowerTest, PastTheStepLimitThePowerIsTakenInOneGo) {
  const double base = 0.9999999999;
  double chain = 1;
  for (int64_t i = 0; i < kExactPowerSteps; ++i)
    chain = static_cast<double>(static_cast<long double>(chain) * base);
  EXPECT_EQ(Power(base, kExactPowerSteps), chain);

  const struct {
    double Base;
    double Exponent;
  } cases[] = {
      {base, kExactPowerSteps + 1.0}, {0.9999999999, 2000000000},  {-0.9999999999, 2000000001},
      {1.0000001, 2000000000},        {0.9999999999, -2000000000}, {1.0000001, -2000000000},
      {-1.0000001, -2000000001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Base << " ^ " << c.Exponent);
    const double truePower = std::pow(c.Base, c.Exponent);
    EXPECT_NEAR(Power(c.Base, c.Exponent), truePower, std::fabs(truePower) * 2.3e-16);
  }
  // Below the double range the result is a zero with the sign of the steps.
  EXPECT_EQ(Power(0.999999, 2000000000), 0);
  EXPECT_TRUE(std::signbit(Power(-0.999999, 2000000001)));
  EXPECT_THROW(Power(1.000001, 2000000000), EFloatError);
  EXPECT_THROW(Power(0.999999, -2000000000), EFloatError);
}

// The steps of one evaluation are budgeted: once the budget is spent, even a
// short whole power is taken in one go, and a spent budget stays spent.
TEST(PowerTest, AnEvaluationsBudgetBoundsTheStepsOfAllItsPowers) {
  TPowerBudget budget;
  const double base = 1.0000001;
  for (int64_t used = 0; used < kEvaluationPowerSteps; used += kExactPowerSteps)
    Power(base, kExactPowerSteps, budget);
  EXPECT_EQ(budget.StepsLeft, 0);
  EXPECT_EQ(Power(base, 3, budget), std::pow(base, 3));
  EXPECT_EQ(Power(0, 5, budget), 0);
  EXPECT_THROW(Power(0, -1, budget), EFloatError);
  EXPECT_EQ(budget.StepsLeft, 0);
  // Settling early spends only the steps taken.
  TPowerBudget fresh;
  Power(-1, 2000000001, fresh);
  EXPECT_EQ(fresh.StepsLeft, kEvaluationPowerSteps - 1);
}

// The outcome of a whole power: the result's bits, or the fault.
struct TPowerOutcome {
  uint64_t Bits = 0;
  int Fault = -1;
  bool operator==(const TPowerOutcome&) const = default;
};

template <typename TCompute>
TPowerOutcome OutcomeOf(TCompute Compute) {
  try {
    const double value = Compute();
    TPowerOutcome outcome;
    std::memcpy(&outcome.Bits, &value, sizeof value);
    return outcome;
  } catch (const EFloatError& fault) {
    return {0, static_cast<int>(fault.Fault())};
  }
}

// The definition of a whole power: every step on the signed base, the
// product (or quotient) of 64-bit significands stored to double.
double WideSteps(double Base, int32_t N) {
  double p = 1;
  for (int32_t i = 0; i < std::abs(N); ++i)
    p = StoreDouble(N < 0 ? Divide(p, Base) : static_cast<long double>(p) * Base);
  return p;
}

// Bases where the steps' rounding is delicate: within a few thousand units of
// 1 or of another power of two (where the spacing of doubles changes), near
// the ends of the double range and among the subnormals, and anywhere.
double RandomBase(std::mt19937_64& Random) {
  const uint64_t fraction = Random() & 0x000FFFFFFFFFFFFFULL;
  const uint64_t sign = Random() % 4 == 0 ? uint64_t{1} << 63 : 0;
  uint64_t exponent = 0;
  uint64_t significand = fraction;
  switch (Random() % 6) {
    case 0:  // just above a power of two
    case 1:  // just below one
      exponent = 1023 + Random() % 9 - 4;
      significand = Random() % 4096;
      if (Random() % 2 == 1) significand = 0x000FFFFFFFFFFFFFULL - significand;
      break;
    case 2:  // within about 1e-4 of 1
      exponent = Random() % 2 ? 1023 : 1022;
      significand = exponent == 1023 ? fraction >> 13 : 0x000FFFFFFFFFFFFFULL - (fraction >> 13);
      break;
    case 3:  // subnormal, or at the top of the range
      exponent = Random() % 2 ? 0 : 2046 - Random() % 4;
      break;
    case 4:  // magnitudes that leave the range in a few hundred steps
      exponent = 1023 + Random() % 16 - 8;
      break;
    default:
      exponent = Random() % 2047;
  }
  return std::bit_cast<double>(sign | exponent << 52 | significand);
}

// The steps are taken by the operators' shortcut, which must give the bits
// and faults of the wide steps along every chain: through the near-midpoint
// products, across powers of two, down into the subnormals to zero, and up
// into overflow.
TEST(PowerTest, StepsGiveTheBitsAndFaultsOfTheWideSteps) {
  std::mt19937_64 random(4711);
  int disagreements = 0;
  for (int i = 0; i < 4000 && disagreements < 10; ++i) {
    const double base = RandomBase(random);
    const int32_t steps = static_cast<int32_t>(random() % 2 ? random() % 40 : random() % 5000);
    const int32_t n = random() % 2 ? steps : -steps;
    if (n == 0) continue;
    const TPowerOutcome fast = OutcomeOf([&] { return Power(base, n); });
    const TPowerOutcome wide = OutcomeOf([&] { return WideSteps(base, n); });
    if (fast == wide) continue;
    ++disagreements;
    ADD_FAILURE() << std::hexfloat << base << " ^ " << n;
  }
}

// Long chains, up to the step limit of one power, bases near 1 both ways.
TEST(PowerTest, LongChainsGiveTheBitsOfTheWideSteps) {
  const struct {
    double Base;
    int32_t Exponent;
  } cases[] = {
      {1.0000001, 1 << 20},        {1.0000001, -(1 << 20)},       {0.999, 1 << 20},
      {1.001, -(1 << 20)},         {-0.9999999999999998, 999999}, {1.0000000000000002, 1 << 20},
      {0.9995, (1 << 20) - 1},     {-1.00000123, -1000001},       {0.5000000000000001, 1100},
      {1.9999999999999998, -1100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.Base << " ^ " << c.Exponent);
    EXPECT_EQ(OutcomeOf([&] { return Power(c.Base, c.Exponent); }),
              OutcomeOf([&] { return WideSteps(c.Base, c.Exponent); }));
  }
}

// During a rendering the steps of all its evaluations draw on one more
// budget: whichever is spent first ends the steps.
TEST(PowerTest, ARenderingsBudgetBoundsTheStepsOfEveryEvaluation) {
  int64_t renderingLeft = 1000;
  TPowerBudget first{kEvaluationPowerSteps, &renderingLeft};
  EXPECT_EQ(Power(1.0000001, 600, first), WideSteps(1.0000001, 600));
  EXPECT_EQ(renderingLeft, 400);
  EXPECT_EQ(first.StepsLeft, kEvaluationPowerSteps - 600);
  TPowerBudget second{kEvaluationPowerSteps, &renderingLeft};
  const double oneGo =
      static_cast<double>(std::exp(600 * std::log(static_cast<long double>(1.0000001))));
  EXPECT_EQ(Power(1.0000001, 600, second), oneGo);
  EXPECT_NE(oneGo, WideSteps(1.0000001, 600));
  EXPECT_EQ(renderingLeft, 0);
  // A short power still takes its steps: in one go it would cost more.
  EXPECT_EQ(Power(1.0000001, kShortPowerSteps, second), WideSteps(1.0000001, kShortPowerSteps));
  EXPECT_EQ(renderingLeft, -kShortPowerSteps);
  EXPECT_EQ(Power(1.0000001, kShortPowerSteps + 1, second),
            static_cast<double>(
                std::exp((kShortPowerSteps + 1) * std::log(static_cast<long double>(1.0000001)))));
  EXPECT_EQ(renderingLeft, -kShortPowerSteps);
}

TEST(PowerTest, FaultsNoTestCovers) {
  struct TFaultCase {
    double Base;
    double Exponent;
    TFault Fault;
  } cases[] = {
      {0, -1, TFault::DivisionByZero},
      {0, -2, TFault::DivisionByZero},
      {2, 2000000000, TFault::Overflow},
      {10, 309, TFault::Overflow},
      {1e300, 1.5, TFault::Overflow},
      {2, 1e10, TFault::InvalidOperation},
      {2, 2147483648.5, TFault::InvalidOperation},
  };
  for (const TFaultCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Base << " ^ " << c.Exponent);
    try {
      Power(c.Base, c.Exponent);
      ADD_FAILURE() << "no fault";
    } catch (const EFloatError& fault) {
      EXPECT_EQ(fault.Fault(), c.Fault);
    }
  }
}

TEST(FactorialTest, ProductInThirtyTwoBits) {
  const struct {
    double X;
    int32_t Expected;
  } cases[] = {
      {-3, 1}, {0, 1}, {1, 1}, {2.5, 2}, {4, 24}, {12, 479001600}, {13, 1932053504},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.X);
    EXPECT_EQ(Factorial(c.X), c.Expected);
  }
  EXPECT_THROW(Factorial(3e9), EFloatError);
}

}  // namespace
}  // namespace veltrane
