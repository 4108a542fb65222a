#pragma once
// The bingo chance machine's lab. With --balls it drops balls one after another and follows each
// from the spawn point to rest: which pocket triggers it touched, when it first touched one (the
// moment the game takes its pocket), and when it came to rest in a pocket, moving with the wheel.
// Between balls it waits a seeded random time of up to one turn of the wheel, as the time between
// two bingo chances in play is unrelated to the wheel's angle. With --lotteries it plays whole bingo
// chances with the card, as the main lottery would start them.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/lab/lab_stats.hpp"
#include "game/lab/machine_lab.hpp"

namespace game::lab {

// A ball that has not come to rest in a pocket this long after its drop is stuck.
inline constexpr double BINGO_GIVE_UP_SECONDS = 30.0;

struct BingoBallsReport {
    std::vector<int> counts;  // balls at rest in pockets 1..8
    ChiSquare fairness;
    Spread firstEntry;        // seconds from the drop to the first pocket trigger
    Spread atRest;            // seconds from the drop to rest in a pocket
    // Balls (numbered from 1) that went wrong.
    std::vector<int> stuck;       // no rest within BINGO_GIVE_UP_SECONDS
    std::vector<int> escaped;     // left the machine
    std::vector<int> twoPockets;  // touched the triggers of two pockets
    std::vector<int> mismatched;  // came to rest elsewhere than in the pocket they touched
    uint64_t steps = 0;
    double msPerStep = 0.0;
    int Faults() const { return static_cast<int>(stuck.size() + escaped.size() + twoPockets.size() + mismatched.size()); }
};

// When the balls are dropped. Random: after a seeded wait of up to one turn of the wheel, as in
// play, where nothing ties the moment of a bingo chance to the wheel's angle. EveryWheelPosition:
// the wheel turns in whole half-degree steps from an angle drawn when the scene starts, so within
// one scene it meets a ball in one of 720 positions only; ball i is dropped at position i (mod
// 720), so 720 balls measure each pocket's exact share of a scene's positions.
enum class BallSpacing { Random, EveryWheelPosition };

// Drops `balls` balls one after another on a scene with only the machine, in a session of its own.
BingoBallsReport DropBingoBalls(int balls, uint64_t seed, BallSpacing spacing = BallSpacing::Random);

int RunBingoLab(const MachineLabOptions& options, GameSession& session, std::FILE* out);

}  // namespace game::lab
