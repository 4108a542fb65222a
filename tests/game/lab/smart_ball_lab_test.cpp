// A short lab run: every ball is followed from its launch to its drain and the coins add up.
// (The 5,000-ball run of every table is tests/lab/smart_ball_lab_test.cpp, labelled "long".)
#include <gtest/gtest.h>

#include "game/lab/smart_ball_lab.hpp"

namespace game::testing {
namespace {

TEST(SmartBallLab, APlayedTableEmptiesAndEveryCoinIsAccountedFor) {
    SmartBallLabOptions options;
    options.table = 2;  // gates: the most moving parts
    options.balls = 300;
    options.seed = 4;
    options.bet = 3;
    const SmartBallLabResult r = RunSmartBallLab(options, nullptr);
    EXPECT_EQ(r.launched, 300);
    EXPECT_EQ(r.drained, 300);
    EXPECT_TRUE(r.Clean()) << r.stuck << " stuck, " << r.escaped << " escaped, " << r.neverDrained << " never drained";
    EXPECT_EQ(r.credited, r.won);
    EXPECT_GT(r.won, 0);
    int64_t hits = 0, paid = 0;
    for (const auto& [name, tally] : r.pockets) {
        hits += tally.hits;
        paid += tally.paid;
    }
    EXPECT_EQ(paid, r.won);
    EXPECT_EQ(hits, r.pocketed);  // each counted ball was counted once
    int64_t left = 0;
    for (const auto& [where, n] : r.drains) left += n;
    EXPECT_EQ(left, 300);
    EXPECT_GT(r.meanBallSeconds, 1.0);
}

}  // namespace
}  // namespace game::testing
