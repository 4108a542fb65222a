#pragma once
// The command line of coin-carnival.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace app {

struct Options {
    bool headless = false;
    bool autoplay = false;
    double seconds = 10.0;      // headless: game seconds to run
    uint64_t seed = 0;          // 0: a fresh seed from the clock
    std::string eventsPath;     // one JSON object per line; empty: none
    std::string dataDirectory;  // saves; empty: the platform's per-user folder (headless: none)
    glm::ivec2 window{540, 960};
    bool fullscreen = false;
    bool mute = false;
    std::string screenshot;     // render `frames` frames, write this PNG, quit
    int frames = 120;
    std::string scene = "Title";  // the windowed game opens on the title
    std::string language;         // "en" or "ja"; empty: the device's
    bool help = false;
};

// False with a message in `error` for anything it does not understand.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);
const char* Usage();

}  // namespace app
