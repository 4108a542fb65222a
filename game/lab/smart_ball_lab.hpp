#pragma once
// The smart ball lab: plays one table headless with a player who holds the launch control until
// K balls have been launched, then waits for the table to empty and every won ball to be
// credited. It follows every launched ball from its launch to the drain it leaves by, and reports
// the return per ball, the pocket table, the time balls spend on the table and every fault: a ball
// that outlived the bound (stuck), one that left the table's box (escaped), one still there when
// the run gave up (never drained), and whether the coins add up.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace game {

struct SmartBallLabOptions {
    int table = 1;
    int balls = 1000;
    uint64_t seed = 1;
    int32_t bet = 1;
    double ballBoundSeconds = 60.0;  // a ball still on the table after this long is stuck
    std::string eventsPath;          // the run's events, one JSON object per line; empty: none
};

struct SmartBallPocketTally {
    std::string kind;  // its kind at the start of the table
    int64_t hits = 0;
    int64_t paid = 0;  // balls won there
};

struct SmartBallLabResult {
    std::string title;
    double targetReturn = 0.0;
    int launched = 0;
    int drained = 0;         // left by the gutter or through a pocket
    int pocketed = 0;        // counted by a pocket at least once
    int stuck = 0;           // outlived the bound and were taken off
    int escaped = 0;         // left the table's box
    int neverDrained = 0;    // still on the table when the run gave up
    int layoutNotches = 0;   // gaps in the layout a ball can settle in (see table_check.hpp)
    int64_t won = 0;         // balls the pockets paid
    int64_t credited = 0;    // balls credited back as coins
    double returnPerBall = 0.0;  // coins back per coin spent
    bool coinsAddUp = false;     // balance change == (credited - launched) * bet and credited == won
    std::map<std::string, SmartBallPocketTally> pockets;  // by pocket name
    std::map<std::string, int64_t> drains;                // balls by the drain they left through
    double meanBallSeconds = 0.0, p99BallSeconds = 0.0, maxBallSeconds = 0.0;
    int feverStarts = 0;
    double meanStepMs = 0.0, worstStepMs = 0.0;
    std::vector<std::string> faults;  // one line per stuck or escaped ball (the first few)

    bool Clean() const { return stuck == 0 && escaped == 0 && neverDrained == 0 && layoutNotches == 0 && coinsAddUp; }
};

SmartBallLabResult RunSmartBallLab(const SmartBallLabOptions& options, std::FILE* out = stdout);

}  // namespace game
