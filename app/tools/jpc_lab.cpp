// Whole lotteries of one jackpot-chance machine, alone and headless:
//   jpc_lab --machine square|big [--lotteries N] [--seed S] [--events FILE]
// Prints the machine's outcome table; exits 1 when a lottery stuck or a ball misbehaved.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "game/lab/jpc_lab.hpp"

int main(int argc, char** argv) {
    std::string machine;
    game::lab::JpcLabOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--machine" && hasValue) {
            machine = argv[++i];
        } else if (arg == "--lotteries" && hasValue) {
            options.lotteries = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--events" && hasValue) {
            options.eventsPath = argv[++i];
        } else {
            std::cerr << "usage: jpc_lab --machine square|big [--lotteries N] [--seed S] [--events FILE]\n";
            return 2;
        }
    }
    if (options.lotteries < 1) options.lotteries = 1;
    return game::lab::RunJpcLab(machine, options, std::cout);
}
