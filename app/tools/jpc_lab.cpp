// An older name for the jackpot-chance machines' labs, kept for scripts that call it:
//   jpc_lab --machine square|big [--lotteries N] [--seed S] [--events FILE]
// is `coin-carnival --headless --machine square|big --lotteries N ...` (1000 lotteries unless
// told), the game's own command, which prints the outcome table and exits 1 when a lottery stuck
// or a ball misbehaved.
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>

#include "game/lab/machine_lab.hpp"

namespace {

// A whole decimal number and nothing else; a typo must not turn into a different run.
bool ParseCount(const char* text, unsigned long long max, unsigned long long& value) {
    if (!text || *text < '0' || *text > '9') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || v > max) return false;
    value = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    game::lab::MachineLabOptions options;
    options.lotteries = 1000;
    unsigned long long count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--machine" && hasValue) {
            options.machine = argv[++i];
        } else if (arg == "--lotteries" && hasValue && ParseCount(argv[i + 1], 1'000'000, count) && count >= 1) {
            options.lotteries = static_cast<int>(count);
            ++i;
        } else if (arg == "--seed" && hasValue && ParseCount(argv[i + 1], ~0ull, count)) {
            options.seed = count;
            ++i;
        } else if (arg == "--events" && hasValue) {
            options.eventsPath = argv[++i];
        } else {
            std::cerr << "usage: jpc_lab --machine square|big [--lotteries N] [--seed S] [--events FILE]\n";
            return 2;
        }
    }
    if (options.machine != "square" && options.machine != "big") {
        std::cerr << "usage: jpc_lab --machine square|big [--lotteries N] [--seed S] [--events FILE]\n";
        return 2;
    }
    return game::lab::RunMachineLab(options);
}
