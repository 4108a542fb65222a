// coin-carnival: the game in a window, or headless (`--headless`) as fast as the machine allows;
// and the long-play commands: the balance lab (`--lab`) and the soak (`--soak`).
#include <cstdio>
#include <string>

#include "app/build_identity.hpp"
#include "app/fresh_seed.hpp"
#include "app/lab_command.hpp"
#include "app/options.hpp"
#include "app/run_recording.hpp"
#include "app/stop_signals.hpp"
#include "app/windowed_game.hpp"
#include "game/lab/machine_lab.hpp"
#include "game/runs/headless_run.hpp"
#include "game/lab/smart_ball_lab.hpp"
#include "game/smartball/table_file.hpp"
#include "game/runs/soak_run.hpp"

namespace {

// Exit status of a replay that left its recording: the run did not repeat.
constexpr int kReplayDiverged = 3;

// The seed defaults to 1 rather than a fresh one, so the same command covers the same runs again.
// The build identity goes into the manifest that decides whether runs already in the folder are
// kept.
int RunLab(const app::Options& options) {
    app::LabOptions lab;
    lab.dir = options.labDir;
    lab.runs = options.labRuns;
    lab.minutes = options.labMinutes;
    lab.jobs = options.labJobs;
    lab.mergeOnly = options.labMerge;
    lab.firstSeed = options.seed ? *options.seed : 1;
    lab.build = app::BuildIdentity();
    return app::RunLab(lab);
}

// Without a seed it uses 1, so two soaks with the same options start from the same seed.
int RunSoak(const app::Options& options) {
    game::SoakOptions soak;
    soak.hours = options.soakHours;
    soak.seed = options.seed ? *options.seed : 1;
    // A soak stopped early still prints its figures: what it saw until then.
    app::CatchStopSignals();
    // The run gets a pointer to the flag rather than its value, so a signal that arrives later can
    // still reach it.
    soak.stopRequested = &app::StopFlag();
    const bool clean = game::RunSoak(soak).Clean();
    // A stop by signal outranks the result: even with clean figures the status tells the caller
    // that the soak was interrupted.
    if (app::StopRequested()) return app::ExitStatusForSignal(app::StopSignal());
    return clean ? 0 : 1;
}

}  // namespace

// Picks one kind of run from the options and turns its outcome into the exit status. 2 stands for
// a command line that cannot be used, 1 for a run or an output that failed, and kReplayDiverged
// for a replay that left its recording.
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
    // The lab and the soak return before a recording or replay is opened, so neither is recorded
    // or replayed by this process.
    if (options.Mode() == app::RunMode::Lab) return RunLab(options);
    if (options.Mode() == app::RunMode::Soak) return RunSoak(options);

    // Needs both the headless option and a machine name; a name without headless goes on to the
    // window below.
    if (options.headless && !options.machine.empty()) {
        game::lab::MachineLabOptions lab;
        lab.machine = options.machine;
        lab.balls = options.balls;
        lab.lotteries = options.lotteries;
        lab.seed = options.seed.value_or(1);  // a lab repeats itself unless told otherwise
        lab.eventsPath = options.eventsPath;
        return game::lab::RunMachineLab(lab);
    }
    // A table number of 0 or less means that no smart ball lab was asked for.
    if (options.headless && options.smartBall > 0) {
        game::SmartBallLabOptions lab;
        lab.table = options.smartBall;
        lab.balls = options.balls;
        lab.seed = options.seed.value_or(1);  // a lab repeats itself unless told otherwise
        lab.eventsPath = options.eventsPath;
        // A table file error ends with status 2, like a bad command line, while a lab that ran but
        // was not clean ends with 1.
        try {
            return game::RunSmartBallLab(lab).Clean() ? 0 : 1;
        } catch (const game::smartball::TableFileError& e) {
            std::fprintf(stderr, "coin-carnival: %s\n", e.what());
            return 2;
        }
    }
    eng::FrameReplayer replayer;
    if (!options.replayPath.empty()) {
        // Any status but 0 means the replay could not be opened, and it becomes the exit status as
        // it is.
        if (const int status = app::OpenReplay(options, replayer, error)) {
            std::fprintf(stderr, "coin-carnival: %s\n", error.c_str());
            return status;
        }
    }
    // A recorded run needs its seed written down before it starts.
    if (!options.seed && !options.recordPath.empty()) options.seed = app::FreshSeed();
    // The header below reads *options.seed, which the line above has filled by now whenever a
    // recording is asked for.
    eng::FrameRecorder recorder;
    if (!options.recordPath.empty() &&
        !recorder.Open(options.recordPath, app::RecordingHeaderFor(options, *options.seed))) {
        // As with --events: the command line was fine, the output is not.
        std::fprintf(stderr, "coin-carnival: cannot write the recording %s\n", options.recordPath.c_str());
        return 1;
    }
    // A null pointer tells the run that recording or replaying is off. Both objects live in main,
    // so they outlast the run that uses them.
    eng::FrameRecorder* recording = recorder.IsOpen() ? &recorder : nullptr;
    eng::FrameReplayer* replaying = options.replayPath.empty() ? nullptr : &replayer;

    int status = 0;
    std::string replayError;
    if (options.headless) {
        game::HeadlessOptions h;
        h.seconds = options.seconds;
        // When recording, the seed is already set, so a second fresh seed cannot differ from the
        // one in the header.
        h.seed = options.seed ? *options.seed : app::FreshSeed();
        h.autoplay = options.autoplay;
        h.eventsPath = options.eventsPath;
        h.dataDirectory = options.dataDirectory;
        h.recorder = recording;
        h.replayer = replaying;
        app::CatchStopSignals();
        h.stopRequested = &app::StopFlag();
        const game::HeadlessResult result = game::RunHeadless(h);
        replayError = result.replayError;
        // The first trouble found decides the status: an output error, then a summary that could
        // not be written, then a stop signal, and only then the ledger. The flush is needed
        // because buffered text may fail only when it is really written.
        if (!result.outputError.empty()) {
            std::fprintf(stderr, "coin-carnival: %s\n", result.outputError.c_str());
            status = 1;
        } else if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            // The summary is output too: a closed or full standard output is not a success.
            std::fprintf(stderr, "coin-carnival: cannot write the summary to standard output\n");
            status = 1;
        } else if (app::StopRequested()) {
            status = app::ExitStatusForSignal(app::StopSignal());
        } else {
            status = result.balanced ? 0 : 1;
        }
    } else {
        status = app::RunWindowed(options, error, recording, replaying, &replayError);
        if (!error.empty())
            std::fprintf(stderr,
                         "coin-carnival: cannot open a window: %s\n"
                         "(--headless runs the game without one, --screenshot FILE draws a picture of it)\n",
                         error.c_str());
    }
    // Closing can reveal a write that failed late. It only turns a 0 into 1, so a status that
    // already says what went wrong is kept.
    if (recording && !recorder.Close()) {
        std::fprintf(stderr, "coin-carnival: the recording %s could not be written in full\n", options.recordPath.c_str());
        if (status == 0) status = 1;
    }
    // Comes after the recording is closed and replaces any earlier status, because whatever else
    // the run reported does not belong to the recorded run.
    if (!replayError.empty()) {
        std::fprintf(stderr, "coin-carnival: the replay did not repeat the run: %s\n", replayError.c_str());
        return kReplayDiverged;
    }
    if (replaying)
        std::fprintf(stderr, "coin-carnival: replayed %llu frames of %s\n",
                     static_cast<unsigned long long>(replayer.FramesRead()), options.replayPath.c_str());
    return status;
}
