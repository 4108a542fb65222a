// The labs' figures: chi-square tails at the table values every statistics book prints, and the
// spread of a list.
#include "game/lab/lab_stats.hpp"

#include <gtest/gtest.h>

namespace game::lab {
namespace {

TEST(LabStats, ChiSquareTailsMatchTheTables) {
    struct Row {
        double x;
        int dof;
        double p;
    };
    const Row rows[] = {
        {14.067, 7, 0.05}, {18.475, 7, 0.01}, {24.322, 7, 0.001}, {7.0, 7, 0.4289},
        {3.841, 1, 0.05},  {0.0, 7, 1.0},     {2.167, 7, 0.95},   {40.0, 7, 1.2588e-6},
    };
    for (const Row& r : rows) EXPECT_NEAR(ChiSquareUpperTail(r.x, r.dof), r.p, r.p * 0.002 + 1e-9) << r.x << " " << r.dof;
}

TEST(LabStats, EqualCountsAreFairAndOneSidedCountsAreNot) {
    const ChiSquare even = ChiSquareUniform({250, 250, 250, 250, 250, 250, 250, 250});
    EXPECT_DOUBLE_EQ(even.statistic, 0.0);
    EXPECT_EQ(even.degreesOfFreedom, 7);
    EXPECT_DOUBLE_EQ(even.p, 1.0);
    // 50 off the expected 250 in every pocket: 50 * 50 / 250 = 10 each, 80 in all.
    const ChiSquare skewed = ChiSquareUniform({300, 200, 300, 200, 300, 200, 300, 200});
    EXPECT_DOUBLE_EQ(skewed.statistic, 80.0);
    EXPECT_LT(skewed.p, 1e-12);
    EXPECT_EQ(ChiSquareUniform({}).degreesOfFreedom, 0);
}

TEST(LabStats, SpreadOfAList) {
    const Spread odd = SpreadOf({3.0, 1.0, 2.0});
    EXPECT_EQ(odd.min, 1.0);
    EXPECT_EQ(odd.median, 2.0);
    EXPECT_EQ(odd.max, 3.0);
    EXPECT_EQ(SpreadOf({4.0, 1.0, 2.0, 3.0}).median, 2.5);
    EXPECT_EQ(SpreadOf({}).max, 0.0);
}

}  // namespace
}  // namespace game::lab
