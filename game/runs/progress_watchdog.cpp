/*
 * Keeps a last-seen time for each sign of play and raises an alarm when one grows older than its
 * limit. NoteEvent renews the times from the run's events, Check samples the pusher and compares
 * ages with limits, and Away shifts the times past an absence.
 */
#include "game/runs/progress_watchdog.hpp"

#include <cstdio>
#include <initializer_list>

namespace game {

void ProgressWatchdog::NoteEvent(std::string_view type, double time) {
    auto happened = [time](Watch& w) {
        w.since = time;
        w.reported = false;
    };
    if (type == "slot.draw") {
        happened(draw_);
    } else if (type == "coin.credited") {
        happened(credit_);
    } else if (type == "lottery.start") {
        happened(lottery_);
        happened(lotteryOpen_);
        lotteryRunning_ = true;
    } else if (type == "lottery.skipped") {
        // Counts as a lottery taken but opens none: the running flag and the length timer stay as
        // they are.
        happened(lottery_);
    } else if (type == "lottery.end") {
        lotteryRunning_ = false;
        lotteryOpen_.reported = false;
    }
}

void ProgressWatchdog::Expect(Watch& w, double now, double limit, const char* what, std::vector<std::string>& out) {
    if (w.reported || now - w.since <= limit) return;
    w.reported = true;
    ++alarms_;
    char line[200];
    std::snprintf(line, sizeof line, "at %.0f s: %s for %.0f s (more than %.0f s)", now, what, now - w.since, limit);
    out.push_back(line);
}

void ProgressWatchdog::Away(double seconds) {
    // lastCheck_ moves too, or the next Check would add the absence a second time while a lottery
    // holds the table.
    for (Watch* w : {&draw_, &lottery_, &credit_, &pusher_, &lotteryOpen_}) w->since += seconds;
    lastCheck_ += seconds;
}

std::vector<std::string> ProgressWatchdog::Check(const TableSample& s) {
    std::vector<std::string> out;
    // The pusher has moved when its phase changed since the last check.
    if (s.pusherAngle != lastAngle_) {
        pusher_.since = s.time;
        pusher_.reported = false;
    }
    lastAngle_ = s.pusherAngle;
    // A lottery holds the pusher, the coins and the slot: its time is not counted against them
    // (a lottery that never ends is reported on its own).
    if (lotteryRunning_ || !s.pusherMayMove) {
        // Moving since forward by the held time freezes the age: with a draw at 100 s, a check at
        // 160 s and a held one at 220 s, since becomes 160 and the age stays 60 s.
        const double held = s.time - lastCheck_;
        draw_.since += held;
        credit_.since += held;
        pusher_.since += held;
    }
    lastCheck_ = s.time;
    Expect(draw_, s.time, limits_.noDraw, "no slot draw", out);
    Expect(lottery_, s.time, limits_.noLottery, "no lottery taken from the queue", out);
    Expect(credit_, s.time, limits_.noCredit, "no coin credited", out);
    Expect(pusher_, s.time, limits_.pusherStill, "the pusher has not moved", out);
    if (lotteryRunning_) Expect(lotteryOpen_, s.time, limits_.lotteryLength, "a lottery has not ended", out);
    return out;
}

}  // namespace game
