#pragma once
// The command line of coin-carnival. Every option is checked in full (a number is a number in
// range, a file name is not empty), given at most once, and refused when it does not apply to the
// run the command line asks for: a window (the default), a screenshot (`--screenshot`) or a
// headless run (`--headless`). The options and their checks are one table in options.cpp; a new
// option is a new row.
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace app {

// What the command line asks for; each option says in which of these it applies.
enum class RunMode { Window, Screenshot, Headless };

struct Options {
    bool headless = false;
    bool autoplay = false;
    double seconds = 10.0;          // headless: game seconds to run
    std::optional<uint64_t> seed;   // none: a fresh seed from the clock, printed for replaying
    std::string eventsPath;         // one JSON object per line; empty: none
    std::string dataDirectory;      // saves; empty: the platform's per-user folder (headless: none)
    glm::ivec2 window{540, 960};
    bool fullscreen = false;
    bool mute = false;
    std::string screenshot;         // render `frames` frames, write this PNG, quit
    int frames = 120;
    std::string scene = "Title";  // the windowed game opens on the title
    std::string language;         // "en" or "ja"; empty: the device's
    bool help = false;

    RunMode Mode() const {
        return headless ? RunMode::Headless : !screenshot.empty() ? RunMode::Screenshot : RunMode::Window;
    }
};

// False with a message in `error` for anything it does not understand or that does not apply.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);
// The usage text, one line per option, made from the same table.
std::string Usage();

}  // namespace app
