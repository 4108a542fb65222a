// coin-carnival: the game in a window, or headless (`--headless`) as fast as the machine allows.
#include <cstdio>
#include <string>

#include "app/options.hpp"
#include "app/fresh_seed.hpp"
#include "app/stop_signals.hpp"
#include "app/windowed_game.hpp"
#include "game/lab/machine_lab.hpp"
#include "game/scenes/headless_run.hpp"
#include "game/scenes/smart_ball_lab.hpp"
#include "game/smartball/table_file.hpp"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "coin-carnival: %s\n(coin-carnival --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }

    if (options.headless && !options.machine.empty()) {
        game::lab::MachineLabOptions lab;
        lab.machine = options.machine;
        lab.balls = options.balls;
        lab.lotteries = options.lotteries;
        lab.seed = options.seed.value_or(1);  // a lab repeats itself unless told otherwise
        lab.eventsPath = options.eventsPath;
        return game::lab::RunMachineLab(lab);
    }
    if (options.headless && options.smartBall > 0) {
        game::SmartBallLabOptions lab;
        lab.table = options.smartBall;
        lab.balls = options.balls;
        lab.seed = options.seed.value_or(1);  // a lab repeats itself unless told otherwise
        lab.eventsPath = options.eventsPath;
        try {
            return game::RunSmartBallLab(lab).Clean() ? 0 : 1;
        } catch (const game::smartball::TableFileError& e) {
            std::fprintf(stderr, "coin-carnival: %s\n", e.what());
            return 2;
        }
    }
    if (options.headless) {
        game::HeadlessOptions h;
        h.seconds = options.seconds;
        h.seed = options.seed ? *options.seed : app::FreshSeed();
        h.autoplay = options.autoplay;
        h.eventsPath = options.eventsPath;
        h.dataDirectory = options.dataDirectory;
        app::CatchStopSignals();
        h.stopRequested = &app::StopFlag();
        const game::HeadlessResult result = game::RunHeadless(h);
        if (!result.outputError.empty()) {
            std::fprintf(stderr, "coin-carnival: %s\n", result.outputError.c_str());
            return 1;
        }
        // The summary is output too: a closed or full standard output is not a success.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "coin-carnival: cannot write the summary to standard output\n");
            return 1;
        }
        if (app::StopRequested()) return app::ExitStatusForSignal(app::StopSignal());
        return result.balanced ? 0 : 1;
    }

    const int status = app::RunWindowed(options, error);
    if (!error.empty())
        std::fprintf(stderr,
                     "coin-carnival: cannot open a window: %s\n"
                     "(--headless runs the game without one, --screenshot FILE draws a picture of it)\n",
                     error.c_str());
    return status;
}
