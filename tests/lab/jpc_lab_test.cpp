// Seeded labs of the two jackpot-chance machines, long enough to check their design targets:
// every lottery finishes, every ball leaves the board or lands in exactly one pocket, and the
// rates sit where the machines' descriptions say. Long: optimised build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/lab/jpc_lab.hpp"

namespace game::lab {
namespace {

TEST(JpcLab, BigReelLandsEveryBallOnceAfterARideLongEnoughToClimb) {
    JpcLabOptions options;
    options.lotteries = 1000;
    options.seed = 1;
    const BigReelLabResult r = RunBigReelLab(options);
    EXPECT_EQ(r.stuck, 0);
    EXPECT_EQ(r.doubleEntry, 0);
    ASSERT_EQ(r.landed, 1000);
    // The count shares: 6, 3, 2 and 1 cups of 12, all alike.
    const struct {
        big_reel::DIVIDEND d;
        double share;
    } targets[] = {{big_reel::DIVIDEND::WIN100, 6.0 / 12.0},
                   {big_reel::DIVIDEND::WIN200, 3.0 / 12.0},
                   {big_reel::DIVIDEND::CJPC, 2.0 / 12.0},
                   {big_reel::DIVIDEND::JACKPOT, 1.0 / 12.0}};
    for (const auto& t : targets) {
        const double share = r.byDividend[static_cast<size_t>(t.d)] / 1000.0;
        // Four standard deviations of a binomial count of 1000.
        EXPECT_NEAR(share, t.share, 4.0 * std::sqrt(t.share * (1.0 - t.share) / 1000.0)) << DividendName(t.d);
    }
    const int jackpots = r.byDividend[static_cast<size_t>(big_reel::DIVIDEND::JACKPOT)];
    for (int d = 1; d < 4; ++d) EXPECT_LT(jackpots, r.byDividend[static_cast<size_t>(d)]) << "the jackpot is the rarest";
    EXPECT_GE(jackpots, 1000 / 25);
    EXPECT_LE(jackpots, 1000 / 7);
    for (int j : r.jackpots) EXPECT_GE(j, 2001);
    // The ride: half of them 5 s or more, a few past 30 s, none near the fallback's bound.
    std::vector<double> rides = r.landSeconds;
    std::sort(rides.begin(), rides.end());
    EXPECT_GE(rides[rides.size() / 2], 5.0);
    const auto longRides = rides.end() - std::upper_bound(rides.begin(), rides.end(), 30.0);
    EXPECT_GE(longRides, 5);
    EXPECT_LT(rides.back(), 150.0);
    // Jackpots climb: they spread with the rides.
    ASSERT_FALSE(r.jackpots.empty());
    EXPECT_GT(*std::max_element(r.jackpots.begin(), r.jackpots.end()) - *std::min_element(r.jackpots.begin(), r.jackpots.end()), 30);
}

TEST(JpcLab, SquareBallsAllLeaveByTheDrainAndTheSquareIsRareButReal) {
    JpcLabOptions options;
    options.lotteries = 300;
    options.seed = 2;
    const SquareLabResult r = RunSquareLab(options);
    EXPECT_EQ(r.stuck, 0);
    EXPECT_EQ(r.escaped, 0);
    // Two balls per chance, ten more per square completed.
    EXPECT_EQ(r.ballsOut, 2 * r.lotteries + 10 * r.completed);
    // Designed for one lottery in 10 to 30 (900 seeded lotteries: one in 22); 300 of them
    // leave room for chance either side.
    EXPECT_GE(r.completed, 300 / 30);
    EXPECT_LE(r.completed, 300 / 8);
    ASSERT_EQ(static_cast<int>(r.jackpots.size()), r.completed);
    for (int j : r.jackpots) EXPECT_GE(j, 1000) << "ten balls pay at least 1000";
    // The table waits for no square longer than two minutes, for half of them under 45 s.
    std::vector<double> seconds = r.seconds;
    std::sort(seconds.begin(), seconds.end());
    EXPECT_LE(seconds[seconds.size() / 2], 45.0);
    EXPECT_LE(seconds.back(), 120.0);
}

}  // namespace
}  // namespace game::lab
