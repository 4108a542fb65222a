#pragma once
// Whole lotteries of the two jackpot-chance machines, run alone in a scene holding nothing but
// the machine, one after another with the main lottery's pause between them: the outcome table
// says how the machine plays (and whether any ball misbehaved), the figures its design targets
// are checked against.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/lab/tap_probe.hpp"
#include "game/lottery/big_reel_machine.hpp"
#include "game/lottery/square_machine.hpp"

namespace game {
struct GameSession;
}

namespace game::lab {

struct JpcLabOptions {
    int lotteries = 1000;
    uint64_t seed = 1;
    std::string eventsPath;           // one JSON object per line; empty: none
    double lotteryLimitSeconds = 900.0;  // game time after which a lottery counts as stuck
    // The session the machine plays in, whose event log is already open when events were asked
    // for (the game's own `--headless --machine` command); null: one of the lab's own, with the
    // log at eventsPath.
    GameSession* session = nullptr;
};

struct SquareLabResult {
    int lotteries = 0;
    int completed = 0;       // squares lit within the chance
    int stuck = 0;           // lotteries that did not end within the limit
    int escaped = 0;         // balls that left other than through the drain
    int ballsOut = 0;        // balls that left the board
    int gateOpened = 0;      // lotteries that ran long enough for the front gate to drop
    std::vector<int> chanceLit;  // per lottery: lightings when the chance ended
    std::vector<int> coins;      // per lottery
    std::vector<int> jackpots;   // per completed lottery
    std::vector<double> seconds; // per lottery, game time
    TapShare taps;               // the tap ray at each ball, from the square's camera pose
    double wallSecondsPerLottery = 0.0;
};

struct BigReelLabResult {
    int lotteries = 0;
    int stuck = 0;        // no landing within the limit
    int doubleEntry = 0;  // a ball that touched a second pocket after landing
    int landed = 0;
    std::vector<int> byDividend = std::vector<int>(5, 0);  // by DIVIDEND value
    std::vector<int> byPocket;                              // by pocket index
    std::vector<int> jackpots;                              // per JACKPOT landing
    std::vector<double> landSeconds;                        // release to landing
    std::vector<int> coins;                                 // per lottery
    TapShare taps;                                          // the tap ray at the ball, from the reel's pose
    double wallSecondsPerLottery = 0.0;
};

SquareLabResult RunSquareLab(const JpcLabOptions& options, const SquareLayout& layout = DefaultSquareLayout());
BigReelLabResult RunBigReelLab(const JpcLabOptions& options, const BigReelLayout& layout = DefaultBigReelLayout());

void PrintSquareLab(const SquareLabResult& result, std::ostream& out);
void PrintBigReelLab(const BigReelLabResult& result, std::ostream& out);

// The lab by machine name ("square", "big"), printing its table; 0 when every lottery finished
// cleanly, 1 when something went wrong, 2 for an unknown name.
int RunJpcLab(const std::string& machine, const JpcLabOptions& options, std::ostream& out);

}  // namespace game::lab
