/*
 * Looks a machine's lab up by name in a fixed table and runs it on a fresh session. The events
 * file is opened before the lab starts and closed after it returns, so the log covers the whole
 * run. Status 2 stands for a request that cannot be played and 1 for an events file that failed;
 * otherwise the lab's own status is passed on.
 */
#include "game/lab/machine_lab.hpp"

#include <sstream>

#include "game/lab/bingo_lab.hpp"
#include "game/lab/jpc_lab.hpp"
#include "game/state/game_session.hpp"

namespace game::lab {

namespace {

// The jackpot-chance machines play whole lotteries only: a single ball means nothing to them.
int RunJackpotChanceLab(const char* machine, const MachineLabOptions& options, GameSession& session, std::FILE* out) {
    // Asking for single balls is refused even when lotteries are given too, so the request is not
    // quietly ignored.
    if (options.balls > 0 || options.lotteries <= 0) {
        std::fprintf(stderr, "coin-carnival: the %s machine's lab plays whole lotteries (--lotteries N)\n", machine);
        return 2;
    }
    JpcLabOptions jpc;
    jpc.lotteries = options.lotteries;
    jpc.seed = options.seed;
    jpc.session = &session;
    // RunJpcLab writes to a C++ stream while the labs are handed a FILE*, so the report is
    // gathered in memory first. It is printed whatever the status.
    std::ostringstream table;
    const int status = RunJpcLab(machine, jpc, table);
    std::fputs(table.str().c_str(), out);
    return status;
}

// The table's function type has no parameter for the machine's name, so each jackpot-chance
// machine needs a small function that supplies it.
int RunSquareMachineLab(const MachineLabOptions& options, GameSession& session, std::FILE* out) {
    return RunJackpotChanceLab("square", options, session, out);
}

int RunBigReelMachineLab(const MachineLabOptions& options, GameSession& session, std::FILE* out) {
    return RunJackpotChanceLab("big", options, session, out);
}

const MachineLabEntry kLabs[] = {
    {"bingo", RunBingoLab, true},
    {"square", RunSquareMachineLab, false},
    {"big", RunBigReelMachineLab, false},
};

}  // namespace

const MachineLabEntry* FindMachineLab(const std::string& name) {
    for (const MachineLabEntry& entry : kLabs)
        if (name == entry.name) return &entry;
    // A found entry points into the static table, so callers may keep it; an unknown name gives
    // null and must be checked.
    return nullptr;
}

std::string MachineLabNames() {
    std::string names;
    for (const MachineLabEntry& entry : kLabs) {
        if (!names.empty()) names += ", ";
        names += entry.name;
    }
    return names;
}

int RunMachineLab(const MachineLabOptions& options, std::FILE* out) {
    const MachineLabEntry* lab = FindMachineLab(options.machine);
    if (!lab) {
        std::fprintf(stderr, "coin-carnival: no machine lab named \"%s\" (there are: %s)\n", options.machine.c_str(),
                     MachineLabNames().c_str());
        return 2;
    }
    GameSession session;  // a fresh run: the lab plays on nobody's saved state
    // A lab asked for its events must not run without them and look as if it had.
    if (!options.eventsPath.empty() && !session.events.OpenFile(options.eventsPath)) {
        std::fprintf(stderr, "coin-carnival: cannot write events to %s: %s\n", options.eventsPath.c_str(),
                     session.events.FileError().c_str());
        return 1;
    }
    int status = lab->run(options, session, out);
    // The session outlives the lab's run, so a clock the lab may have attached is detached before
    // the log is closed.
    session.events.AttachClock(nullptr);
    if (!session.events.Close()) {
        std::fprintf(stderr, "coin-carnival: the events file %s is incomplete: %s\n", options.eventsPath.c_str(),
                     session.events.FileError().c_str());
        // An incomplete log turns success into failure but does not hide a status the lab itself
        // reported.
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace game::lab
