#pragma once
// Notices a table that has stopped playing. An unattended run that keeps dropping coins should
// see draws, lotteries and coins credited again and again, lotteries that end and a pusher that
// moves; when one of them stays away far longer than it ever does in play, something is stuck
// (a flag left set, a sequence that never resumes). Each stall is reported once, when it is seen,
// and again only after the table has moved on and stalled anew.
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Game seconds each thing may stay away before it counts as stuck. The defaults sit well above
// the longest gaps the balance lab has seen in an hour of autoplay.
struct WatchdogLimits {
    double noDraw = 900.0;        // no slot draw
    double noLottery = 3600.0;    // no lottery taken from the queue
    double noCredit = 120.0;      // no coin into the win pocket
    double lotteryLength = 600.0; // one lottery running
    double pusherStill = 30.0;    // the pusher not moving while it may
};

// What the watchdog reads off the table at each check.
struct TableSample {
    double time = 0.0;            // game seconds
    float pusherAngle = 0.0f;     // the stroke's phase
    bool pusherMayMove = true;    // no lottery holds it
};

class ProgressWatchdog {
public:
    explicit ProgressWatchdog(WatchdogLimits limits = {}) : limits_(limits) {}

    // Every event of the run, by its type.
    void NoteEvent(std::string_view type, double time);
    // New stalls seen at this check, as sentences; empty while all is well.
    std::vector<std::string> Check(const TableSample& sample);
    int AlarmsRaised() const { return alarms_; }
    // The player was away from the table (at another table, on the title) for `seconds` of game
    // time: nothing on the pusher table could happen meanwhile, so none of it counts as a stall.
    void Away(double seconds);

private:
    struct Watch {
        double since = 0.0;  // when it last happened (or the run started)
        bool reported = false;
    };
    void Expect(Watch& w, double now, double limit, const char* what, std::vector<std::string>& out);

    WatchdogLimits limits_;
    Watch draw_, lottery_, credit_, pusher_;
    bool lotteryRunning_ = false;
    Watch lotteryOpen_;
    float lastAngle_ = -1.0f;
    double lastCheck_ = 0.0;
    int alarms_ = 0;
};

}  // namespace game
