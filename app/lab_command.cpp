/*
 * Plays many seeded runs as child processes of this executable and turns their event logs into one
 * report. A lab first works out which seeds an earlier lab already finished, keeps a limited
 * number of children going for the rest, and writes a result file as each one ends well. It then
 * reads the results back from disk for the tables and plots. A merge skips the playing and
 * collects result files already lying under a folder. File names built from the seed tie a child's
 * output, its result and a later lab together.
 */
#include "app/lab_command.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/json_line.hpp"
#include "game/lab/lab_report.hpp"
#include "game/lab/run_result.hpp"

// POSIX leaves this declaration to the program. Handing it to the spawn calls gives children this
// process's environment.
extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// Limits only the default; a job count asked for explicitly may be higher.
constexpr int kMaxJobs = 8;
constexpr const char* kManifest = "lab.json";
constexpr const char* kPlotScript = "lab_plots.py";

// Seed 7 with ".out" gives "run-0007.out". Four digits are a minimum, not a limit: seed 12345
// gives "run-12345.out", so two seeds never share a name.
std::string RunName(uint64_t seed, const char* suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "run-%04llu%s", static_cast<unsigned long long>(seed), suffix);
    return name;
}

// Seventeen significant digits bring back the same double when read, so the child is asked for
// exactly this length. 60 minutes become "3600".
std::string SecondsText(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", seconds);
    return buf;
}

// A file that cannot be opened reads as empty text, so a missing manifest simply fails to match.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game time the run's event log has reached: the last complete line's "time".
double LastEventTime(const fs::path& events) {
    std::ifstream in(events, std::ios::binary | std::ios::ate);
    if (!in) return 0.0;
    const std::streamoff size = in.tellg();
    // The log grows while this is polled, so only its last 1024 bytes are read, or all of it when
    // shorter.
    const std::streamoff from = std::max<std::streamoff>(0, size - 1024);
    in.seekg(from);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    // The child may be halfway through a line, so text after the last newline is ignored. In
    // "A\nB\nC" end is 3, the newline before it is at 1, and the line taken is "B". An end of 0 is
    // turned away first, because end - 1 would wrap round.
    const size_t end = tail.rfind('\n');
    if (end == std::string::npos || end == 0) return 0.0;
    const size_t before = tail.rfind('\n', end - 1);
    const size_t begin = before == std::string::npos ? 0 : before + 1;
    eng::json::Value v;
    if (!eng::json::Parse(tail.substr(begin, end - begin), v)) return 0.0;
    return v.NumberOr("time", 0.0);
}

// Compared byte for byte with the file in the folder, so a change of format makes the runs there
// be played again. The number of runs and the first seed are left out: going from 32 runs to 64
// keeps the first 32.
std::string ManifestText(const LabOptions& o) {
    return "{\"build\":\"" + o.build + "\",\"seconds\":" + SecondsText(o.minutes * 60.0) + "}\n";
}

// A run is kept when this build, asked for the same game time, finished it: its headless summary
// says so. Anything else is played again.
bool FinishedBefore(const fs::path& dir, const LabOptions& o, uint64_t seed, bool manifestMatches) {
    if (!manifestMatches) return false;
    const std::string out = ReadAll(dir / RunName(seed, ".out"));
    char expect[160];
    // Must match the wording of the child's summary, or no run would ever be kept. For 60 minutes
    // it looks for "3600.0 s of game time".
    std::snprintf(expect, sizeof expect, "coin-carnival headless: %.1f s of game time", o.minutes * 60.0);
    char seedText[64];
    std::snprintf(seedText, sizeof seedText, "seed %llu", static_cast<unsigned long long>(seed));
    return out.find(expect) != std::string::npos && out.find(seedText) != std::string::npos &&
           out.find("): balanced") != std::string::npos && fs::exists(dir / RunName(seed, ".events.jsonl"));
}

// Counts a finished run's events into its result file; false when the events cannot be read or
// the file cannot be written.
bool WriteRunResult(const fs::path& dir, uint64_t seed, game::lab::LabRun& run) {
    // Fills `run` as well as the file, so ReadRunResult() can use the tally at once.
    run.seed = seed;
    if (!game::lab::TallyEventFile((dir / RunName(seed, ".events.jsonl")).string(), run.tally)) return false;
    const fs::path path = dir / RunName(seed, ".result.json");
    const fs::path partial = dir / RunName(seed, ".result.json.partial");
    {
        // The block closes the stream before the rename. A failed flush, as on a full disk,
        // returns before the rename and leaves only the partial file, whose ending MergeLab() does
        // not pick up.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << game::lab::RunResultJson(run);
        if (!out.flush()) return false;
    }
    // Renamed into place, so a merge running meanwhile sees a whole file or none.
    std::error_code ec;
    fs::rename(partial, path, ec);
    return !ec;
}

// A run's result: its result file, or, for a run a build before them left, its event log.
bool ReadRunResult(const fs::path& dir, uint64_t seed, game::lab::LabRun& run) {
    // The seed inside must agree with the one in the name; otherwise a copied or renamed file
    // would count for the wrong run.
    if (game::lab::ParseRunResult(ReadAll(dir / RunName(seed, ".result.json")), run) && run.seed == seed) return true;
    return WriteRunResult(dir, seed, run);
}

// Starts this executable on one run; its output goes to the run's .out file. No shell is involved:
// the arguments go to the child as they are.
pid_t SpawnRun(const fs::path& dir, const LabOptions& o, uint64_t seed, std::string& error) {
    // The link is followed in the child before it becomes the new program, when it still leads to
    // this same executable.
    const std::string exe = "/proc/self/exe";
    const std::string seconds = SecondsText(o.minutes * 60.0);
    const std::string seedText = std::to_string(seed);
    const std::string events = (dir / RunName(seed, ".events.jsonl")).string();
    const std::string out = (dir / RunName(seed, ".out")).string();
    std::vector<std::string> args{"coin-carnival", "--headless", "--autoplay", "--seconds", seconds,
                                  "--seed",        seedText,     "--events",   events};
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn
    // returns. The closing null marks the end of the list for exec.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The order matters: standard output is pointed at the file first, then standard error is made
    // a copy of it. The other way round, errors would go to the lab's own output. Truncating
    // removes an earlier run's summary, which FinishedBefore() could otherwise take for this
    // run's.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself and need not set errno.
    if (rc != 0) {
        error = std::string("cannot start a run: ") + std::strerror(rc);
        return -1;
    }
    return pid;
}

int DefaultJobs() {
    // hardware_concurrency() may return 0 when the count is unknown, which becomes one job; 16
    // cores give 8.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp<unsigned>(cores == 0 ? 1 : cores, 1, kMaxJobs));
}

// Draws the plots with the script kept beside the executable, when python3 and matplotlib are
// there; says why not otherwise.
void DrawPlots(const fs::path& dir) {
    std::error_code ec;
    const fs::path script = fs::read_symlink("/proc/self/exe", ec).parent_path() / kPlotScript;
    if (ec || !fs::exists(script)) {
        std::printf("lab: no plots: %s is not beside the executable\n", kPlotScript);
        return;
    }
    // The system's python3 first: Debian's python3-matplotlib is installed for it, and a python3
    // found earlier on PATH (a virtual environment) may lack it.
    const bool systemPython = fs::exists("/usr/bin/python3");
    std::string python = systemPython ? "/usr/bin/python3" : "python3";
    std::string scriptText = script.string();
    std::string dirText = dir.string();
    char* argv[] = {python.data(), scriptText.data(), dirText.data(), nullptr};
    pid_t pid = -1;
    // The full path is started as it is; the bare name needs posix_spawnp, which searches PATH.
    // The folder is a single argument, so spaces in it need no quoting.
    const int rc = systemPython ? posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv, environ)
                                : posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        std::printf("lab: no plots: python3 cannot be started (the tables are written)\n");
        return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    // Status 3 is this code's sign from the script that matplotlib is missing, so the two must
    // agree on it.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        std::printf("lab: no plots: python3-matplotlib is not installed (scripts/install-optional-deps.sh); "
                    "runs.csv, balance.csv and summary.md are written\n");
    else
        std::printf("lab: the plot script failed; runs.csv, balance.csv and summary.md are written\n");
}

}  // namespace

// Gathers every run-NNNN.result.json under the folder into one report. The runs may come from
// many labs (one per host or array task, each in a folder of its own); a seed found twice is
// counted once.
int MergeLab(const LabOptions& o) {
    // Returns 2 when there is nothing to report or the report cannot be written, and 1 when it was
    // written without some unreadable files. Repeated seeds do not change the status.
    const fs::path dir = o.dir;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "lab: %s is not a folder\n", o.dir.c_str());
        return 2;
    }
    std::map<uint64_t, game::lab::LabRun> bySeed;
    int unreadable = 0, repeated = 0;
    double seconds = 0.0;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length is checked before the ending is compared, because size() - 12 would wrap
        // round on a shorter name. In "run-0007.result.json" the last 12 of 20 characters are the
        // ending.
        if (!it->is_regular_file() || name.rfind("run-", 0) != 0 || name.size() < 12 ||
            name.compare(name.size() - 12, 12, ".result.json") != 0)
            continue;
        game::lab::LabRun run;
        if (!game::lab::ParseRunResult(ReadAll(it->path()), run)) {
            std::fprintf(stderr, "lab: %s is not a result file this build reads; left out\n", it->path().c_str());
            ++unreadable;
            continue;
        }
        // The first file met for a seed wins, and the order in which a folder is walked is
        // unspecified.
        if (bySeed.count(run.seed)) {
            ++repeated;
            continue;
        }
        // The longest run stands for the length of them all: 3599.98 s is later rounded to 600
        // tenths, so the report says 60 minutes.
        seconds = std::max(seconds, run.tally.gameSeconds);
        bySeed.emplace(run.seed, std::move(run));
    }
    if (bySeed.empty()) {
        std::fprintf(stderr, "lab: no run-*.result.json under %s\n", o.dir.c_str());
        return 2;
    }
    std::vector<game::lab::LabRun> runs;
    // The map is ordered by seed, so front() and back() below are the lowest and highest seeds.
    for (auto& [seed, run] : bySeed) runs.push_back(std::move(run));
    std::string note = "Merged " + std::to_string(runs.size()) + " result files, seeds " +
                       std::to_string(runs.front().seed) + " to " + std::to_string(runs.back().seed) + ".";
    if (repeated) note += " " + std::to_string(repeated) + " repeated seeds counted once.";
    if (unreadable) note += " " + std::to_string(unreadable) + " unreadable result files left out.";
    std::string error;
    // The runs' length as asked for, to a tenth of a minute: a run's last event comes a step or so
    // before its end.
    if (!game::lab::WriteLabFiles(o.dir, runs, std::round(seconds / 6.0) / 10.0, note, error)) {
        std::fprintf(stderr, "lab: %s\n", error.c_str());
        return 2;
    }
    std::printf("lab: merged %zu runs into %s\n", runs.size(), o.dir.c_str());
    DrawPlots(dir);
    return unreadable ? 1 : 0;
}

// Runs that fail do not stop the lab: the tables are still written, the note names the failed
// seeds and the status is 1. Status 2 means the folder or the tables could not be made.
int RunLab(const LabOptions& o) {
    if (o.mergeOnly) return MergeLab(o);
    const fs::path dir = o.dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        std::fprintf(stderr, "lab: cannot make the folder %s\n", o.dir.c_str());
        return 2;
    }
    // Has to be read before the block below overwrites the manifest; afterwards it would match
    // whatever the folder held.
    const bool manifestMatches = ReadAll(dir / kManifest) == ManifestText(o);
    {
        std::ofstream manifest(dir / kManifest, std::ios::binary | std::ios::trunc);
        manifest << ManifestText(o);
    }
    const int jobs = o.jobs > 0 ? std::min(o.jobs, o.runs) : std::min(DefaultJobs(), o.runs);

    std::vector<uint64_t> waiting;
    int kept = 0;
    for (int i = 0; i < o.runs; ++i) {
        const uint64_t seed = o.firstSeed + static_cast<uint64_t>(i);
        if (FinishedBefore(dir, o, seed, manifestMatches))
            ++kept;
        else
            waiting.push_back(seed);
    }
    std::reverse(waiting.begin(), waiting.end());  // taken from the back: lowest seed first
    std::printf("lab: %d runs of %g game minutes in %d processes (%d already done) into %s\n", o.runs, o.minutes, jobs,
                kept, o.dir.c_str());

    std::map<pid_t, uint64_t> running;
    std::vector<uint64_t> failed;
    int done = kept;
    double finishedSeconds = 0.0;  // game seconds of the runs finished by this lab
    // Leaves out the kept runs, as finishedSeconds does, so the estimate covers only what this lab
    // has to play.
    const double total = static_cast<double>(o.runs - kept) * o.minutes * 60.0;
    const auto start = SteadyClock::now();
    auto lastReport = start;
    std::string error;
    // Each pass fills the free places, collects at most one ended child and sleeps only when none
    // had ended.
    while (!waiting.empty() || !running.empty()) {
        while (static_cast<int>(running.size()) < jobs && !waiting.empty()) {
            const uint64_t seed = waiting.back();
            waiting.pop_back();
            const pid_t pid = SpawnRun(dir, o, seed, error);
            // A seed that cannot be started is not tried again, so the loop still ends when every
            // start fails.
            if (pid < 0) {
                std::fprintf(stderr, "lab: %s\n", error.c_str());
                failed.push_back(seed);
                continue;
            }
            running[pid] = seed;
        }
        int status = 0;
        // WNOHANG returns at once with 0 while all children are still running, which leaves room
        // for the progress report.
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended > 0 && running.count(ended)) {
            const uint64_t seed = running[ended];
            running.erase(ended);
            ++done;
            // A run that ended badly also counts at full length, since nothing of it is left to
            // play.
            finishedSeconds += o.minutes * 60.0;
            game::lab::LabRun result;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                failed.push_back(seed);
                std::printf("lab: run %llu ended badly (%s %d); see %s\n", static_cast<unsigned long long>(seed),
                            WIFEXITED(status) ? "status" : "signal",
                            WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status), RunName(seed, ".out").c_str());
            } else if (!WriteRunResult(dir, seed, result)) {
                failed.push_back(seed);
                std::printf("lab: run %llu left no result file\n", static_cast<unsigned long long>(seed));
            }
            // Skips the sleep, so children that ended together are collected one after another and
            // their places refilled without delay.
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto now = SteadyClock::now();
        if (now - lastReport < std::chrono::seconds(5)) continue;
        lastReport = now;
        double played = finishedSeconds;
        for (const auto& [pid, seed] : running) played += LastEventTime(dir / RunName(seed, ".events.jsonl"));
        const double wall = std::chrono::duration<double>(now - start).count();
        // If 2400 game seconds were played in 10 real ones the rate is 240, printed as 4.00 game
        // minutes per second; 72000 game seconds still to play then take 300 s, or 5 minutes. A
        // rate of 0, before any event is logged, would otherwise divide by zero.
        const double rate = played / wall;  // game seconds per real second, all processes together
        const double left = rate > 0.0 ? (total - played) / rate : 0.0;
        std::printf("lab: %d/%d runs done, %zu running, %.2f game minutes per second, about %.0f min left\n", done,
                    o.runs, running.size(), rate / 60.0, left / 60.0);
        std::fflush(stdout);
    }

    // Read back from disk for every seed, so kept runs and new ones take the same path. A failed
    // run whose events can still be read goes into the tables too.
    std::vector<game::lab::LabRun> runs;
    for (int i = 0; i < o.runs; ++i) {
        game::lab::LabRun run;
        const uint64_t seed = o.firstSeed + static_cast<uint64_t>(i);
        if (!ReadRunResult(dir, seed, run)) {
            std::fprintf(stderr, "lab: run %llu left no events\n", static_cast<unsigned long long>(seed));
            continue;
        }
        runs.push_back(std::move(run));
    }
    std::string note = "Seeds " + std::to_string(o.firstSeed) + " to " + std::to_string(o.firstSeed + o.runs - 1) +
                       "; build " + o.build + ".";
    if (!failed.empty()) {
        note += " Runs that did not end well (ledger or start): ";
        for (size_t i = 0; i < failed.size(); ++i) note += (i ? ", " : "") + std::to_string(failed[i]);
        note += ".";
    }
    if (!game::lab::WriteLabFiles(o.dir, runs, o.minutes, note, error)) {
        std::fprintf(stderr, "lab: %s\n", error.c_str());
        return 2;
    }
    const double wall = std::chrono::duration<double>(SteadyClock::now() - start).count();
    std::printf("lab: wrote the result files, the tables and summary.md in %.0f s\n", wall);
    DrawPlots(dir);
    return failed.empty() ? 0 : 1;
}

}  // namespace app
