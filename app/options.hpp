#pragma once
// The command line of coin-carnival. Every option is checked in full (a number is a number in
// range, a file name is not empty), given at most once, and refused when it does not apply to the
// run the command line asks for: a window (the default), a screenshot (`--screenshot`) or a
// headless run (`--headless`). The options and their checks are one table in options.cpp, and the
// usage text, the "given twice" and the "does not apply" checks are all made from it.
//
// Adding an option:
//   1. A field for it in `Options` below, with its default and a comment saying what it is.
//   2. One row in Table() (options.cpp): its name ("--lang"), the value's name in the usage
//      ("CODE", "DIR", "N"; null for a switch), the runs it applies to (kWindow, kScreenshot,
//      kHeadless, or several joined with |; kAnyRun for all), one line of help, and a function
//      that checks the value and sets the field. The helpers there do the usual checks:
//      WholeNumber<T>(text, low, high), DecimalNumber(text), NotEmpty(text, into, want). On a bad
//      value the function puts what it wants into `want` ("a whole number from 1 to 9") and
//      returns false; the parser turns that into "--opt wants ..., not \"...\"".
//   3. A line in the README's option list, and a case in tests/app/options_test.cpp (a good value
//      and a bad one in its table of bad command lines).
// A new kind of run (a lab, a replay) is a new RunMode: a value in the enum, its bit beside the
// others in options.cpp, its name in Usage() and DoesNotApply(), and a clause in Mode(). Checks
// between options beyond "applies to this run" (two that cannot be combined) go at the end of
// ParseOptions, after the table has been applied.
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace app {

// What the command line asks for; each option says in which of these it applies.
enum class RunMode { Window, Screenshot, Headless, Lab, Soak };

struct Options {
    bool headless = false;
    bool autoplay = false;
    double seconds = 10.0;          // headless: game seconds to run
    std::optional<uint64_t> seed;   // none: a fresh seed from the clock, printed for replaying
    std::string eventsPath;         // one JSON object per line; empty: none
    std::string machine;            // headless: a lottery machine's lab instead of the game
    int balls = 0;                  // machine lab: single balls; smart ball lab: balls launched
    int smartBall = 0;              // headless: smart ball table N's lab instead of the game
    int lotteries = 0;              // machine lab: whole lotteries
    std::string dataDirectory;      // saves; empty: the platform's per-user folder (headless: none)
    glm::ivec2 window{540, 960};
    bool fullscreen = false;
    bool mute = false;
    std::string screenshot;         // render `frames` frames, write this PNG, quit
    int frames = 120;
    std::string scene = "Title";  // the windowed game opens on the title (--scene: another)
    std::string language;         // "en" or "ja"; empty: the device's
    bool help = false;

    // Long play.
    std::string recordPath;   // write every frame's input and timing here, to replay the run
    std::string replayPath;   // play a recording again (headless or in a window)
    std::string labDir;       // the balance lab's folder; empty: no lab
    int labRuns = 32;
    double labMinutes = 60.0;
    int labJobs = 0;          // 0: every core, at most 8
    bool labMerge = false;    // only gather the result files already under labDir
    double soakHours = 0.0;   // 0: no soak

    RunMode Mode() const {
        if (!labDir.empty()) return RunMode::Lab;
        if (soakHours > 0.0) return RunMode::Soak;
        return headless ? RunMode::Headless : !screenshot.empty() ? RunMode::Screenshot : RunMode::Window;
    }
};

// False with a message in `error` for anything it does not understand or that does not apply.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);
// The usage text, one line per option, made from the same table.
std::string Usage();

}  // namespace app
