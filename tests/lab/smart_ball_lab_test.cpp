// Every smart ball table in the lab: 5,000 seeded balls each. Every ball leaves the table within
// the bound, none is stuck or escapes, the coins add up, and the return per ball sits within the
// tolerance of the table's stated target, below 1, with the beginner's table the most generous.
// Labelled "long": it runs in the optimised pass only.
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "game/lab/smart_ball_lab.hpp"
#include "game/smartball/table_library.hpp"

namespace game::testing {
namespace {

constexpr int kBalls = 5000;
constexpr uint64_t kSeed = 2026;
constexpr double kBallBoundSeconds = 60.0;
// 5,000 balls measure a table's return to about +-0.05 (two standard deviations, as measured over
// seeds); the tables are tuned so their long-run return sits on the target.
constexpr double kTolerance = 0.08;

TEST(SmartBallLabLong, EveryTablePlaysCleanAndReturnsItsTarget) {
    double beginner = 0.0, bestOther = 0.0;
    for (int n = 1; n <= smartball::TableCount(); ++n) {
        SCOPED_TRACE("table " + std::to_string(n));
        SmartBallLabOptions options;
        options.table = n;
        options.balls = kBalls;
        options.seed = kSeed;
        options.ballBoundSeconds = kBallBoundSeconds;
        const SmartBallLabResult r = RunSmartBallLab(options, nullptr);
        std::printf("table %d %-16s return %.4f (target %.2f), longest ball %.1f s, mean %.2f s\n", n, r.title.c_str(),
                    r.returnPerBall, r.targetReturn, r.maxBallSeconds, r.meanBallSeconds);
        EXPECT_EQ(r.launched, kBalls);
        EXPECT_EQ(r.drained, kBalls);
        EXPECT_EQ(r.stuck, 0);
        EXPECT_EQ(r.escaped, 0);
        EXPECT_EQ(r.neverDrained, 0);
        EXPECT_TRUE(r.coinsAddUp);
        EXPECT_LT(r.maxBallSeconds, kBallBoundSeconds);
        EXPECT_LT(r.returnPerBall, 1.0);
        EXPECT_NEAR(r.returnPerBall, r.targetReturn, kTolerance);
        if (n == 1) beginner = r.returnPerBall;
        else bestOther = std::max(bestOther, r.returnPerBall);
    }
    EXPECT_GT(beginner, bestOther);
}

}  // namespace
}  // namespace game::testing
