/*
 * Turns the command line into an Options value and writes the usage text, both from one table of
 * rows. ParseOptions looks up each argument in that table and lets the row's function check the
 * value and store it. It then tests the combinations that cannot go together, and last of all
 * holds every option given against the kind of run that Options::Mode() derives from the finished
 * values. The first problem found ends the parse with a message. Usage walks the same table, so
 * the text and the accepted options stay in step.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/platform/window_size.hpp"
#include "game/lab/machine_lab.hpp"

namespace app {
namespace {

// The runs an option applies to, one bit per RunMode.
constexpr unsigned kWindow = 1u << static_cast<unsigned>(RunMode::Window);
// The shift uses the enum's own value, and ParseOptions builds its bit for the current run the
// same way, so reordering RunMode keeps both sides in agreement.
constexpr unsigned kScreenshot = 1u << static_cast<unsigned>(RunMode::Screenshot);
constexpr unsigned kHeadless = 1u << static_cast<unsigned>(RunMode::Headless);
constexpr unsigned kLab = 1u << static_cast<unsigned>(RunMode::Lab);
constexpr unsigned kSoak = 1u << static_cast<unsigned>(RunMode::Soak);
// The runs that play or draw the game itself. Usage prints no bracketed list for an option with
// exactly this mask.
constexpr unsigned kAnyRun = kWindow | kScreenshot | kHeadless;
// The long-play commands besides.
constexpr unsigned kEveryCommand = kAnyRun | kLab | kSoak;

// Longer than anyone runs unattended (about 115 days of game time), short enough that every count
// made from it fits comfortably.
constexpr double kMostSeconds = 1e7;
// Also the upper limit for --balls and --lotteries, whose messages spell the number out; change
// them together.
constexpr int kMostFrames = 1000000;

// Sets the option from its value (null for a switch); false with what the value should be.
using Apply = bool (*)(const char* value, Options& options, std::string& want);

// One option. The parser tells rows apart by their address, so they must stay where they are once
// the table is built.
struct Row {
    const char* name;
    // Also steers the parser: with a name here the option consumes a value, with null it refuses
    // one.
    const char* value;  // the value's name in the usage ("N", "FILE"), null for a switch
    unsigned runs;
    const char* help;
    // Gets a non-null value exactly when the row names one, which is why the functions below read
    // it without a null test. The text in want is read only after a false return, so some rows set
    // it before they check.
    Apply apply;
};

// A whole number in [low, high], written as plain digits: no sign, no spaces, no wrapping.
template <class T>
std::optional<T> WholeNumber(const char* text, T low, T high) {
    // from_chars needs an explicit end, and comparing its stopping point with this one is what
    // catches trailing text.
    const char* end = text + std::strlen(text);
    // from_chars accepts a minus sign for signed types, so the first character is tested here:
    // "-5", " 5" and "" all stop at this line.
    if (text == end || *text < '0' || *text > '9') return std::nullopt;
    T value{};
    const std::from_chars_result r = std::from_chars(text, end, value);
    // A number too large for T comes back as an error code rather than a wrapped value, and "12x"
    // leaves r.ptr on the x, short of end.
    if (r.ec != std::errc() || r.ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// A decimal number ("600", "2.5", "1e4"); nothing a C parser also takes (hex, "inf", "nan").
std::optional<double> DecimalNumber(const char* text) {
    // Only the characters of a decimal number get through, which shuts out "0x10", "inf" and "nan"
    // before strtod could take them. A leading minus does pass, so callers must check the range
    // themselves.
    if (!*text || std::strspn(text, "0123456789.eE+-") != std::strlen(text)) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The filter above looks at characters, not their order: "1-2" passes it, but strtod stops at
    // the minus and *end is not the terminator. "1e400" is well formed yet overflows to infinity,
    // which isfinite refuses.
    if (end == text || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Shared check for the file options. An empty value can arrive as "--events=", and since an empty
// path means the option is off, storing it would drop the request silently. The target is left
// untouched on failure.
bool NotEmpty(const char* value, std::string& into, std::string& want) {
    if (!*value) {
        want = "a file name";
        return false;
    }
    into = value;
    return true;
}

// Built on the first call and kept for the whole program, so pointers to its rows stay valid and
// can be compared. The order here is the order of the usage text. In the switch rows the
// assignment yields true, which both sets the field and reports success.
const std::vector<Row>& Table() {
    static const std::vector<Row> rows = {
        {"--headless", nullptr, kHeadless, "run without a window, audio or renderer, as fast as the machine allows",
         [](const char*, Options& o, std::string&) { return o.headless = true; }},
        {"--autoplay", nullptr, kHeadless, "a finger that wanders across the screen plays",
         [](const char*, Options& o, std::string&) { return o.autoplay = true; }},
        {"--seconds", "N", kHeadless, "game seconds to run (default 10)",
         [](const char* v, Options& o, std::string& want) {
             // One frame is about 0.0167 seconds, so "0.016" is refused and "0.017" is taken.
             const std::optional<double> n = DecimalNumber(v);
             // Less than one frame would play nothing and report it as a run.
             if (!n || !(*n >= 1.0 / 60.0) || *n > kMostSeconds) {
                 want = "a number of seconds of at least one frame (1/60) and at most 10000000";
                 return false;
             }
             o.seconds = *n;
             return true;
         }},
        {"--events", "FILE", kHeadless | kWindow, "write one JSON object per event to FILE",
         [](const char* v, Options& o, std::string& want) { return NotEmpty(v, o.eventsPath, want); }},
        {"--data", "DIR", kAnyRun,
         "load and save the game in DIR, made when missing (default: the window saves in the player's folder, "
         "other runs save nothing)",
         [](const char* v, Options& o, std::string& want) {
             // An empty dataDirectory already means the default place for saves, so "--data=" has
             // to fail rather than look like no option at all.
             if (!*v) {
                 want = "a folder";
                 return false;
             }
             o.dataDirectory = v;
             return true;
         }},
        {"--lang", "en|ja", kWindow | kScreenshot, "the language of the title and the menus (default: the device's)",
         [](const char* v, Options& o, std::string& want) {
             // Copied into a string so that the comparisons below look at the text and not at
             // pointers.
             const std::string language = v;
             if (language != "en" && language != "ja") {
                 want = "en or ja";
                 return false;
             }
             o.language = language;
             return true;
         }},
        {"--seed", "N", kEveryCommand, "the random seed (the lab: the first run's), 0 to 18446744073709551615 (default: from the clock, printed)",
         [](const char* v, Options& o, std::string& want) {
             // The optional itself carries the outcome: a bad value leaves it empty, and 0 remains
             // a usable seed, distinct from none given.
             o.seed = WholeNumber<uint64_t>(v, 0, UINT64_MAX);
             want = "a whole number from 0 to 18446744073709551615";
             return o.seed.has_value();
         }},
        {"--window", "WxH", kWindow | kScreenshot, "window size in pixels (default 540x960)",
         [](const char* v, Options& o, std::string& want) {
             const std::optional<glm::ivec2> size = eng::ParseWindowSize(v);
             if (!size) {
                 want = "WIDTHxHEIGHT, each from 1 to 16384, e.g. 540x960";
                 return false;
             }
             o.window = *size;
             return true;
         }},
        {"--fullscreen", nullptr, kWindow | kScreenshot, "fill the screen",
         [](const char*, Options& o, std::string&) { return o.fullscreen = true; }},
        {"--mute", nullptr, kWindow | kScreenshot, "no sound (a screenshot is always silent)",
         [](const char*, Options& o, std::string&) { return o.mute = true; }},
        {"--screenshot", "FILE", kScreenshot, "draw some frames, write the last as a PNG to FILE, quit",
         [](const char* v, Options& o, std::string& want) { return NotEmpty(v, o.screenshot, want); }},
        {"--frames", "N", kScreenshot, "frames to draw before the screenshot (default 120)",
         [](const char* v, Options& o, std::string& want) {
             const std::optional<int> n = WholeNumber<int>(v, 1, kMostFrames);
             if (!n) {
                 want = "a whole number from 1 to 1000000";
                 return false;
             }
             o.frames = *n;
             return true;
         }},
        {"--machine", "NAME", kHeadless,
         "play a lottery machine's lab instead of the game (bingo: --balls and/or --lotteries; square, big: --lotteries)",
         [](const char* v, Options& o, std::string& want) {
             // Only names the lookup knows are stored, and ParseOptions relies on that when it
             // dereferences the same lookup later.
             if (!game::lab::FindMachineLab(v)) {
                 want = "one of " + game::lab::MachineLabNames();
                 return false;
             }
             o.machine = v;
             return true;
         }},
        {"--smartball", "N", kHeadless, "play smart ball table N's lab instead of the game (with --balls N)",
         [](const char* v, Options& o, std::string& want) {
             // Starting at 1 keeps 0 free to mean that no smart ball lab was asked for.
             const std::optional<int> n = WholeNumber<int>(v, 1, 99);
             want = "a table's number from 1 to 99";
             if (n) o.smartBall = *n;
             return n.has_value();
         }},
        {"--scene", "NAME", kWindow | kScreenshot, "the scene to open on (default Title; MainGame, SmartBall1 to SmartBall6)",
         [](const char* v, Options& o, std::string& want) {
             // Any non-empty name is accepted here; it is not compared with the scenes listed in
             // the help.
             want = "a scene's name";
             if (*v) o.scene = v;
             return *v != '\0';
         }},
        {"--balls", "N", kHeadless, "machine lab: drop N single balls; smart ball lab: launch N balls",
         [](const char* v, Options& o, std::string& want) {
             // A given count is at least 1, so the checks in ParseOptions can read 0 as not given.
             const std::optional<int> n = WholeNumber<int>(v, 1, kMostFrames);
             want = "a whole number from 1 to 1000000";
             if (n) o.balls = *n;
             return n.has_value();
         }},
        {"--lotteries", "N", kHeadless, "machine lab: play N whole lotteries",
         [](const char* v, Options& o, std::string& want) {
             const std::optional<int> n = WholeNumber<int>(v, 1, kMostFrames);
             want = "a whole number from 1 to 1000000";
             if (n) o.lotteries = *n;
             return n.has_value();
         }},
        {"--record", "FILE", kWindow | kHeadless, "write the run down frame by frame to FILE, to replay it",
         [](const char* v, Options& o, std::string& want) { return NotEmpty(v, o.recordPath, want); }},
        {"--replay", "FILE", kWindow | kHeadless,
         "play a recording again, step for step (its seed and play options come from the file)",
         [](const char* v, Options& o, std::string& want) { return NotEmpty(v, o.replayPath, want); }},
        {"--lab", "DIR", kLab, "the balance lab: seeded autoplay runs side by side, their tables and plots in DIR",
         [](const char* v, Options& o, std::string& want) {
             // Mode() recognises the lab by a non-empty labDir, so an empty folder would quietly
             // start another kind of run.
             if (!*v) {
                 want = "a folder";
                 return false;
             }
             o.labDir = v;
             return true;
         }},
        {"--runs", "N", kLab, "runs the lab plays (default 32)",
         [](const char* v, Options& o, std::string& want) {
             const std::optional<int> n = WholeNumber<int>(v, 1, 100000);
             want = "a whole number from 1 to 100000";
             if (n) o.labRuns = *n;
             return n.has_value();
         }},
        {"--minutes", "M", kLab, "game minutes of each lab run (default 60)",
         [](const char* v, Options& o, std::string& want) {
             const std::optional<double> n = DecimalNumber(v);
             // The limit is shared with --seconds by converting: 166666 minutes are 9999960
             // seconds and pass, 166667 are 10000020 and do not.
             if (!n || !(*n > 0.0) || *n * 60.0 > kMostSeconds) {
                 want = "a number of game minutes above 0 and at most 166666";
                 return false;
             }
             o.labMinutes = *n;
             return true;
         }},
        {"--jobs", "J", kLab, "lab runs at once (default: every core, at most 8)",
         [](const char* v, Options& o, std::string& want) {
             // An explicit 0 is refused, since 0 is the field's mark for choosing the number
             // automatically; a given number may go past the automatic limit of 8.
             const std::optional<int> n = WholeNumber<int>(v, 1, 64);
             want = "a whole number from 1 to 64";
             if (n) o.labJobs = *n;
             return n.has_value();
         }},
        {"--merge", nullptr, kLab,
         "play nothing: gather every run's result file under the lab's DIR (its subfolders too) into the tables and plots",
         [](const char*, Options& o, std::string&) { return o.labMerge = true; }},
        {"--soak", "HOURS", kSoak, "the soak: HOURS of game time of autoplay, checked every game minute",
         [](const char* v, Options& o, std::string& want) {
             const std::optional<double> n = DecimalNumber(v);
             // Zero must fail because Mode() sees a soak only when soakHours is above 0. The top,
             // 1000 hours, is 3.6 million seconds, well under kMostSeconds.
             if (!n || !(*n > 0.0) || *n > 1000.0) {
                 want = "a number of game hours above 0 and at most 1000";
                 return false;
             }
             o.soakHours = *n;
             return true;
         }},
        {"--help", nullptr, kEveryCommand, "this text", [](const char*, Options& o, std::string&) { return o.help = true; }},
    };
    return rows;
}

// Expects the name without any "=value" part. "-h" has no row of its own and resolves to the
// --help row; an unknown name gives null.
const Row* Find(const std::string& name) {
    for (const Row& row : Table())
        if (name == row.name || (name == "-h" && std::strcmp(row.name, "--help") == 0)) return &row;
    return nullptr;
}

// Why an option does not apply to `mode`, in the words a user thinks in.
std::string DoesNotApply(const Row& row, RunMode mode) {
    const std::string name = row.name;
    // These comparisons match a mask of exactly one run, where the message can say what to add:
    // --autoplay in a window names --headless. An option with several runs falls through to the
    // switch, which names the current run instead, as in "--mute does not apply to a headless
    // run".
    if (row.runs == kHeadless) return name + " applies only to a headless run (--headless)";
    if (row.runs == kScreenshot) return name + " applies only to a screenshot (--screenshot FILE)";
    if (row.runs == kWindow) return name + " applies only to the game in a window";
    if (row.runs == kLab) return name + " applies only to the balance lab (--lab DIR)";
    if (row.runs == kSoak) return name + " applies only to the soak (--soak HOURS)";
    switch (mode) {
        case RunMode::Headless: return name + " does not apply to a headless run";
        case RunMode::Screenshot: return name + " does not apply to a screenshot";
        case RunMode::Window: return name + " does not apply to the game in a window";
        case RunMode::Lab: return name + " does not apply to the balance lab";
        case RunMode::Soak: return name + " does not apply to the soak";
    }
    return name + " does not apply here";
}

}  // namespace

std::string Usage() {
    std::string text =
        "usage: coin-carnival [OPTION]...\n"
        "The game in a window; with --screenshot FILE a picture of it; with --headless a run without one;\n"
        "with --lab DIR the balance lab; with --soak HOURS the soak.\n";
    for (const Row& row : Table()) {
        // The name and value are padded to 22 columns so the help texts line up: "  --seed N" is
        // 10 characters and gains 12 spaces. A longer one would be kept whole, since only shorter
        // text is resized.
        std::string left = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
        if (left.size() < 22) left.resize(22, ' ');
        text += left + " " + row.help;
        if (row.runs != kAnyRun && row.runs != kEveryCommand) {
            text += " [";
            // Empty before the first word and a comma after it, so --events ends in " [window,
            // headless]".
            const char* sep = "";
            for (auto [bit, word] : {std::pair{kWindow, "window"}, {kScreenshot, "screenshot"}, {kHeadless, "headless"},
                                     {kLab, "lab"}, {kSoak, "soak"}})
                if (row.runs & bit) text += std::string(sep) + word, sep = ", ";
            text += "]";
        }
        text += "\n";
    }
    return text;
}

// Expects o with its default values, because several checks below detect a changed field by
// comparing it with a fresh Options. Values are stored as they are read, so after a false return o
// may be partly filled.
bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    std::vector<const Row*> given;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--seed=7" as well as "--seed 7".
        std::optional<std::string> attached;
        // Only the first equals sign splits, so "--data=a=b" gives the folder "a=b". Arguments
        // without two leading dashes are left whole. The optional keeps "--seed=" (an empty value)
        // apart from "--seed" (none attached).
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            attached = arg.substr(eq + 1);
            arg.resize(eq);
        }
        const Row* row = Find(arg);
        if (!row) {
            error = "unknown option " + std::string(argv[i]);
            return false;
        }
        // Comparing rows rather than spellings means "-h --help" counts as a repeat too. The test
        // comes before apply, so a second value never overwrites the first.
        for (const Row* earlier : given)
            if (earlier == row) {
                error = arg + " is given twice";
                return false;
            }
        given.push_back(row);
        const char* value = nullptr;
        if (row->value) {
            if (attached) {
                // Points into attached, which lives only for this turn of the loop, so a row's
                // function must copy or convert the value and not keep the pointer.
                value = attached->c_str();
            } else if (i + 1 < argc) {
                // The next argument is taken whatever it looks like: "--seed --mute" is reported
                // as a bad seed, not as a missing value.
                value = argv[++i];
            } else {
                error = arg + " needs a value: " + row->value;
                return false;
            }
        } else if (attached) {
            error = arg + " takes no value";
            return false;
        }
        std::string want;
        if (!row->apply(value, o, want)) {
            // For example, "--frames 0" gives: --frames wants a whole number from 1 to 1000000,
            // not "0".
            error = arg + " wants " + want + ", not \"" + (value ? value : "") + "\"";
            return false;
        }
    }
    // Mode() would settle on headless here, and the final check would then say that --screenshot
    // applies only to a screenshot, which explains little.
    if (o.headless && !o.screenshot.empty()) {
        error = "--headless and --screenshot cannot be combined: a headless run draws nothing";
        return false;
    }
    // Tested before the machine lab rules because --balls serves both labs; the else branch below
    // would otherwise demand a --machine for it.
    if (o.smartBall > 0) {
        if (!o.machine.empty() || o.lotteries > 0) {
            error = "--smartball plays a smart ball table; --machine and --lotteries are a lottery machine's lab";
            return false;
        }
        if (o.autoplay || o.seconds != Options{}.seconds) {
            error = "--autoplay and --seconds play the game; the smart ball lab counts balls";
            return false;
        }
        // --smartball alone is complete: without --balls it launches 1000.
        if (o.balls == 0) o.balls = 1000;
    } else if (o.machine.empty() != (o.balls == 0 && o.lotteries == 0)) {
        // Reached when a machine comes without a count or a count without a machine. "--machine
        // bingo" alone compares false with true, "--balls 5" alone true with false, and both end
        // here.
        error = "a machine lab takes --machine NAME with --balls N, --lotteries N or both";
        return false;
    }
    // The lookup cannot be null at this point, since --machine stored the name only after finding
    // it.
    if (!o.machine.empty() && o.balls > 0 && !game::lab::FindMachineLab(o.machine)->dropsSingleBalls) {
        error = "the " + o.machine + " machine's lab plays whole lotteries: --lotteries N, not --balls";
        return false;
    }
    if (!o.machine.empty() && (o.autoplay || o.seconds != Options{}.seconds)) {
        error = "--autoplay and --seconds play the game; a machine lab counts balls or lotteries";
        return false;
    }
    if (!o.recordPath.empty() && !o.replayPath.empty()) {
        error = "--record and --replay cannot be combined: a replay repeats a recording";
        return false;
    }
    if (!o.labDir.empty() && o.soakHours > 0.0) {
        error = "--lab and --soak are separate commands";
        return false;
    }
    // Merging plays no runs, so settings for playing them are refused. --merge without --lab gets
    // past this and is caught by the loop at the end.
    if (o.labMerge && (o.labRuns != Options{}.labRuns || o.labMinutes != Options{}.labMinutes ||
                       o.labJobs != Options{}.labJobs || o.seed)) {
        error = "--merge gathers the runs already played: --runs, --minutes, --jobs and --seed do not apply";
        return false;
    }
    // Worked out only after all arguments are stored, so their order does not matter: "--mute
    // --screenshot a.png" is judged as a screenshot although --mute came first.
    const RunMode mode = o.Mode();
    const unsigned bit = 1u << static_cast<unsigned>(mode);
    // Goes in command-line order, so the first option that does not fit is the one reported.
    for (const Row* row : given)
        if (!(row->runs & bit)) {
            error = DoesNotApply(*row, mode);
            return false;
        }
    return true;
}

}  // namespace app
