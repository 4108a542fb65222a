#pragma once
// Machine labs: one lottery machine on a scene of its own, headless, fed balls or whole lotteries
// from a seed, with a report of where the balls went and how long they took. A command, not a
// test: `coin-carnival --headless --machine NAME --balls N [--lotteries N] [--seed S] [--events F]`.
#include <cstdint>
#include <cstdio>
#include <string>

namespace game {
struct GameSession;
}

namespace game::lab {

struct MachineLabOptions {
    std::string machine;
    int balls = 0;      // single balls, one after another
    int lotteries = 0;  // whole lotteries, one after another
    uint64_t seed = 1;
    std::string eventsPath;  // empty: no event log
};

// One machine's lab, played in `session` (whose event log is open when --events asked for it).
// Returns the process status: 0 when every ball behaved.
using MachineLabRun = int (*)(const MachineLabOptions& options, GameSession& session, std::FILE* out);

struct MachineLabEntry {
    const char* name;
    MachineLabRun run;
    bool dropsSingleBalls;  // takes --balls; every lab takes --lotteries
};

// The labs by machine name; a new machine adds one row in machine_lab.cpp.
const MachineLabEntry* FindMachineLab(const std::string& name);
// "bingo, square, big" for messages and the help.
std::string MachineLabNames();

// Runs the named lab; an unknown name prints the known ones and returns 2.
int RunMachineLab(const MachineLabOptions& options, std::FILE* out = stdout);

}  // namespace game::lab
