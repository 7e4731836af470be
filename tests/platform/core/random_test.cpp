/*
 * Draws many numbers from generators with fixed seeds, so a failure repeats, and checks the rules
 * of the ranges: whole ranges leave out the upper end, float ranges may touch both. The last test
 * compares sequences from equal and different seeds, then checks that ProcessState::Reset starts
 * the global generator over.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/core/process_state.h"

namespace mm {
namespace {

TEST(RandomTest, WholeRangesNeverDrawTheUpperEndAndReachEveryOther) {
  struct Case {
    int min, max;
  };
  // The cases at INT_MIN and INT_MAX catch arithmetic that overflows near the limits of int. {-3,
  // -1} can give only -3 and -2.
  for (auto [min, max] : {Case{0, 1}, Case{0, 3}, Case{-5, 5}, Case{-3, -1}, Case{INT_MIN, INT_MIN + 3},
                          Case{INT_MAX - 3, INT_MAX}}) {
    SCOPED_TRACE(::testing::Message() << min << ".." << max);
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = random.Range(min, max);
      ASSERT_GE(v, min);
      ASSERT_LT(v, max);
      seen.insert(v);
    }
    // The number of different values must equal the width, 10 for -5..5. With 2000 draws over at
    // most 10 values, missing one by chance is practically impossible.
    EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<long long>(max) - min));
  }
}

TEST(RandomTest, AnEmptyOrReversedWholeRangeGivesItsLowerEnd) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  // The width of this range is 2^32 - 1, too large for an int.
  int v = random.Range(INT_MIN, INT_MAX);
  EXPECT_LT(v, INT_MAX);
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
  struct Case {
    float min, max;
  };
  for (auto [min, max] : {Case{0, 1}, Case{-2, 3}, Case{0.1f, 0.3f}, Case{5, 5}, Case{3, -2}}) {
    SCOPED_TRACE(::testing::Message() << min << ".." << max);
    Random random(11);
    // A reversed float range such as {3, -2} is drawn from as if its ends were swapped, unlike a
    // whole one. For {5, 5} both bounds are 5, so each draw must be exactly that.
    float lo = std::min(min, max), hi = std::max(min, max);
    // Each starts at the opposite end, so the first draw replaces it unless it lies on that end.
    float least = hi, most = lo;
    for (int i = 0; i < 5000; ++i) {
      float v = random.Range(min, max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      least = std::min(least, v);
      most = std::max(most, v);
    }
    // Spread over the whole range, not bunched at one end.
    EXPECT_LE(least, lo + (hi - lo) * 0.01f);
    // For -2..3 the margin is 0.05: the smallest draw must be at most -1.95 and the largest at
    // least 2.95.
    EXPECT_GE(most, hi - (hi - lo) * 0.01f);
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndAResetReseedsTheGlobalOne) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // The |= does not short-circuit, so c is drawn from on each pass and stays in step with the
    // other two.
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);

  ProcessState::Reset();
  int first = Random::Global().Range(0, 1000000);
  // Moves the global sequence on, so the match below comes from the reset and not from a generator
  // that repeats one number.
  Random::Global().Range(0, 1000000);
  ProcessState::Reset();
  EXPECT_EQ(Random::Global().Range(0, 1000000), first);
}

}  // namespace
}  // namespace mm
