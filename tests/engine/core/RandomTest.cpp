/*
 * Checks that seeded random sources repeat their draws and keep to the bounds of their ranges.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(Random, SameSeedSameDraws) {
  RandomSource a(42), b(42), c(43);
  // One draw from different seeds may agree by chance, so a single difference among 100 is enough.
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Int(0, 1000);
    EXPECT_EQ(x, b.Int(0, 1000));
    differs |= x != c.Int(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, RangesCoverExactlyTheirBounds) {
  RandomSource r(7);
  std::set<int> exclusive, inclusive;
  // Both start outside the range from 2 to 3, so the first draw replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 20000; ++i) {
    exclusive.insert(r.Int(0, 4));
    inclusive.insert(r.IntInclusive(6, 9));
    const float f = r.Float(2, 3);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(inclusive, (std::set<int>{6, 7, 8, 9}));
  EXPECT_GE(lo, 2.0f);
  EXPECT_LE(hi, 3.0f);
  EXPECT_LT(lo, 2.01f);
  EXPECT_GT(hi, 2.99f);
}

TEST(Random, EmptyRangesReturnTheirLowerBound) {
  RandomSource r(1);
  EXPECT_EQ(r.Int(5, 5), 5);
  // A reversed range counts as empty and gives its first argument.
  EXPECT_EQ(r.Int(5, 2), 5);
  EXPECT_EQ(r.IntInclusive(3, 3), 3);
  EXPECT_FLOAT_EQ(r.Float(4, 4), 4.0f);
}

}  // namespace
