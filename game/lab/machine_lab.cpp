/*
 * Picks a machine lab by name from a table and runs it on a new session, with an optional event
 * log around the run. The lookup and the list of names in the error message read the same table,
 * so one new row is enough for both.
 */
#include "game/lab/machine_lab.hpp"

#include "game/lab/bingo_lab.hpp"
#include "game/state/game_session.hpp"

namespace game::lab {

namespace {

const MachineLabEntry kLabs[] = {
    {"bingo", RunBingoLab},
};

}  // namespace

const MachineLabEntry* FindMachineLab(const std::string& name) {
    for (const MachineLabEntry& entry : kLabs)
        if (name == entry.name) return &entry;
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
    // A log that cannot be opened only brings a warning; the lab still runs and its status stands.
    if (!options.eventsPath.empty() && !session.events.OpenFile(options.eventsPath))
        std::fprintf(stderr, "coin-carnival: cannot write events to %s\n", options.eventsPath.c_str());
    const int status = lab->run(options, session, out);
    // A clock attached during the run may not outlive it, so the log lets go of it before closing.
    session.events.AttachClock(nullptr);
    session.events.Close();
    return status;
}

}  // namespace game::lab
