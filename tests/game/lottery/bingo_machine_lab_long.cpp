// The bingo chance machine's promise, on 2,000 seeded balls: each comes to rest in exactly one
// pocket, none escapes or sticks, all are at rest within 16 s of their drop, and the pockets are
// equally likely (Pearson's chi-square against equal shares, p above 0.001).
#include <gtest/gtest.h>

#include "game/lab/bingo_lab.hpp"

namespace game {
namespace {

TEST(BingoMachineLab, TwoThousandBallsRestFairlyInOnePocketEach) {
    const lab::BingoBallsReport report = lab::DropBingoBalls(2000, 7);
    EXPECT_EQ(report.stuck.size(), 0u);
    EXPECT_EQ(report.escaped.size(), 0u);
    EXPECT_EQ(report.twoPockets.size(), 0u);
    EXPECT_EQ(report.mismatched.size(), 0u);
    EXPECT_LE(report.atRest.max, 16.0);
    EXPECT_GT(report.fairness.p, 0.001) << "chi-square " << report.fairness.statistic;
    int total = 0;
    for (int c : report.counts) total += c;
    EXPECT_EQ(total, 2000);
}

}  // namespace
}  // namespace game
