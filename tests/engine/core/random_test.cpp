/*
 * Checks the bounds, spread and repeatability of a seeded generator whose integer ranges exclude
 * the upper bound, while float ranges may return it.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <map>

namespace eng {
namespace {

TEST(Random, IntegersCoverTheHalfOpenRangeEvenly) {
    Random r(7);
    std::map<int, int> counts;
    for (int i = 0; i < 60000; ++i) ++counts[r.Range(-2, 4)];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -2);
    EXPECT_EQ(counts.rbegin()->first, 3);
    // 60000 draws over six values average 10000 each; 500 is over five standard deviations (about
    // 91).
    for (auto [value, n] : counts) EXPECT_NEAR(n, 10000, 500) << value;
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(r.Range(5, 1), 5);
}

TEST(Random, FloatsReachBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // Floats just below 2^32 are 256 apart, so 2^32 - 257 rounds to 2^32 - 256, not to 2^32.
    EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFu), 1.0f);
    Random r(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Range(-1.6f, 1.6f);
        EXPECT_GE(v, -1.6f);
        EXPECT_LE(v, 1.6f);
    }
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedReplaysTheSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Single draws may coincide across seeds, so one mismatch in 100 suffices.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace eng
