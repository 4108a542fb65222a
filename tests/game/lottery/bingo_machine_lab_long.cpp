// The bingo chance machine's promise, measured in its lab.
//
// 2,000 seeded balls, dropped as in play: each is taken by exactly one pocket and comes to rest in
// it, none escapes or sticks, the pocket is taken within 10 s of the drop and the ball is at rest
// within 16 s, and the pockets are equally likely (Pearson's chi-square against equal shares,
// p above 0.001).
//
// One ball at each of the 720 positions the wheel takes in a scene: every pocket owns between 81
// and 99 of them, its share of a scene's bingo chances within a tenth of an eighth.
#include <gtest/gtest.h>

#include "game/lab/bingo_lab.hpp"

namespace game {
namespace {

int Total(const lab::BingoBallsReport& report) {
    int total = 0;
    for (int c : report.counts) total += c;
    return total;
}

void ExpectEveryBallBehaved(const lab::BingoBallsReport& report) {
    EXPECT_EQ(report.stuck.size(), 0u);
    EXPECT_EQ(report.escaped.size(), 0u);
    EXPECT_EQ(report.twoPockets.size(), 0u);
    EXPECT_EQ(report.mismatched.size(), 0u);
    EXPECT_LE(report.firstEntry.max, 10.0);
    EXPECT_LE(report.atRest.max, 16.0);
}

TEST(BingoMachineLab, TwoThousandBallsRestFairlyInOnePocketEach) {
    const lab::BingoBallsReport report = lab::DropBingoBalls(2000, 7);
    ExpectEveryBallBehaved(report);
    EXPECT_GT(report.fairness.p, 0.001) << "chi-square " << report.fairness.statistic;
    EXPECT_EQ(Total(report), 2000);
}

TEST(BingoMachineLab, EveryPocketOwnsAnEighthOfTheWheelsPositions) {
    const lab::BingoBallsReport report = lab::DropBingoBalls(720, 7, lab::BallSpacing::EveryWheelPosition);
    ExpectEveryBallBehaved(report);
    EXPECT_EQ(Total(report), 720);
    for (size_t k = 0; k < report.counts.size(); ++k) {
        EXPECT_GE(report.counts[k], 81) << "pocket " << k + 1;
        EXPECT_LE(report.counts[k], 99) << "pocket " << k + 1;
    }
}

}  // namespace
}  // namespace game
