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

TEST(LabStats, IndependenceTestSeesAColumnThatFollowsTheRow) {
    // The same spread of columns in every row: independent, statistic 0.
    const ChiSquare same = ChiSquareIndependence({{10, 20, 30}, {20, 40, 60}});
    EXPECT_NEAR(same.statistic, 0.0, 1e-12);
    EXPECT_EQ(same.degreesOfFreedom, 2);
    EXPECT_NEAR(same.p, 1.0, 1e-12);
    // Each row's count all in its own column, as a second ball a fixed step on from the first:
    // 2 x 2 with 50 on the diagonal is 100 (n times phi squared, phi 1).
    const ChiSquare follows = ChiSquareIndependence({{50, 0}, {0, 50}});
    EXPECT_NEAR(follows.statistic, 100.0, 1e-9);
    EXPECT_EQ(follows.degreesOfFreedom, 1);
    EXPECT_LT(follows.p, 1e-12);
    // Empty rows and columns do not count as cells.
    const ChiSquare sparse = ChiSquareIndependence({{50, 0, 0}, {0, 0, 0}, {0, 0, 50}});
    EXPECT_EQ(sparse.degreesOfFreedom, 1);
    EXPECT_NEAR(sparse.statistic, 100.0, 1e-9);
    EXPECT_EQ(ChiSquareIndependence({{5, 5}}).degreesOfFreedom, 0);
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
