#include "game/runs/progress_watchdog.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace game {
namespace {

WatchdogLimits Tight() {
    WatchdogLimits l;
    l.noDraw = 100.0;
    l.noLottery = 200.0;
    l.noCredit = 10.0;
    l.lotteryLength = 50.0;
    l.pusherStill = 5.0;
    return l;
}

// A healthy table, second by second: credits every second and a draw every 20 s, a lottery every
// 60 s lasting 10 s that holds all of it, the pusher moving except while a lottery holds it.
// `jam` may break one part by swallowing its events.
std::vector<std::string> Play(double seconds, const std::function<bool(const char*, double)>& jam = nullptr) {
    ProgressWatchdog dog(Tight());
    std::vector<std::string> alarms;
    bool lottery = false;
    int lotteryFrom = 0;
    float angle = 0.0f;
    for (int t = 1; t <= static_cast<int>(seconds); ++t) {
        auto jammed = [&](const char* type) { return jam && jam(type, t); };
        auto note = [&](const char* type) {
            if (!jammed(type)) dog.NoteEvent(type, t);
        };
        if (!lottery) note("coin.credited");
        if (t % 20 == 0 && !lottery) note("slot.draw");
        if (t % 60 == 0 && !lottery) {
            note("lottery.start");
            lottery = true;
            lotteryFrom = t;
        }
        // A lottery that never ends holds the table: no credits, no draws, no new lottery.
        if (lottery && t - lotteryFrom == 10 && !jammed("lottery.end")) {
            dog.NoteEvent("lottery.end", t);
            lottery = false;
        }
        if (!jammed("pusher")) angle += 0.5f;
        TableSample s;
        s.time = t;
        s.pusherAngle = angle;
        s.pusherMayMove = !lottery;
        for (const std::string& a : dog.Check(s)) alarms.push_back(a);
    }
    return alarms;
}

TEST(ProgressWatchdog, AHealthyTableRaisesNothing) { EXPECT_TRUE(Play(1000).empty()); }

TEST(ProgressWatchdog, EachKindOfStallIsReportedFirstAndOnlyOnce) {
    struct Case {
        const char* jammed;  // the event (or "pusher") that stops after t = 300
        const char* report;
    };
    const Case cases[] = {
        {"coin.credited", "no coin credited"},
        {"slot.draw", "no slot draw"},
        {"lottery.start", "no lottery"},
        {"lottery.end", "a lottery has not ended"},
        {"pusher", "the pusher has not moved"},
    };
    for (const Case& c : cases) {
        const std::string jammed = c.jammed;
        const auto alarms = Play(1000, [&jammed](const char* type, double t) { return t > 300 && jammed == type; });
        ASSERT_FALSE(alarms.empty()) << c.jammed;
        EXPECT_NE(alarms[0].find(c.report), std::string::npos) << alarms[0];
        // A stuck lottery stops the rest of the table too, so more than one thing may be
        // reported, but nothing twice.
        for (size_t i = 1; i < alarms.size(); ++i)
            EXPECT_EQ(alarms[i].find(c.report), std::string::npos) << c.jammed << ": " << alarms[i];
        if (std::string(c.jammed) != "lottery.end") {
            EXPECT_EQ(alarms.size(), 1u) << c.jammed << ": " << alarms.back();
        }
    }
}

TEST(ProgressWatchdog, AStallThatClearsAndComesBackIsReportedAgain) {
    // Credits stop from 100 to 200 and from 500 to 600.
    const auto alarms = Play(700, [](const char* type, double t) {
        return std::string(type) == "coin.credited" && ((t > 100 && t < 200) || (t > 500 && t < 600));
    });
    ASSERT_EQ(alarms.size(), 2u);
}

}  // namespace
}  // namespace game
