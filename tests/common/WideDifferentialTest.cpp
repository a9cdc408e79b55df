// The software wide type against the processor's, bit for bit, on random
// operands that meet the format's edges often.
#include <gtest/gtest.h>

#include <type_traits>

#include "common/HardWide.h"
#include "common/RandomWide.h"
#include "common/SoftWide.h"
#include "common/Wide.h"
#include "common/WideOperations.h"

namespace veltrane {
namespace {

// The program's wide type is the processor's where there is one, unless the
// build asks for the software form.
#if defined(VELTRANE_HAS_HARD_WIDE) && !defined(VELTRANE_SOFT_WIDE)
static_assert(std::is_same_v<TWide, THardWide>);
#else
static_assert(std::is_same_v<TWide, TSoftWide>);
#endif

#ifdef VELTRANE_HAS_HARD_WIDE

TEST(WideForms, AgreeBitForBitOnRandomOperands) {
  constexpr int kPairs = 60000;
  TRandomWide random(0x5EED'0030);
  int mismatches = 0;
  for (int i = 0; i < kPairs; ++i) {
    const auto [a, b] = random.NextPair();
    for (const TWideOperation operation : kWideOperations) {
      const TWideOutcome soft = ApplyWide<TSoftWide>(operation, a, b);
      const TWideOutcome hard = ApplyWide<THardWide>(operation, a, b);
      if (soft != hard && ++mismatches <= 10) {
        ADD_FAILURE() << WideOperationName(operation) << " of " << testing::PrintToString(a)
                      << " and " << testing::PrintToString(b) << ": software " << soft
                      << ", processor " << hard;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

#endif

}  // namespace
}  // namespace veltrane
