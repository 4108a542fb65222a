// The presentation showcase: the engine, renderer, screen UI and sound of the game on a scene of
// its own, before the game's title exists.
//   cc_showcase [--window WxH] [--fullscreen] [--no-vsync] [--mute]
//               [--screenshot FILE [--frames N]] [--coins N]
// With --screenshot it draws N frames (default 3) at a fixed 60 Hz step, writes the last one as a
// PNG and exits. --coins piles N more coins over the table for stress runs. Escape quits, F11
// toggles fullscreen; the DROP button drops a coin with a sound, the slider tints the coins.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/desktop_host.hpp"
#include "app/showcase/showcase_scene.hpp"
#include "engine/platform/window_size.hpp"

namespace {

struct Options {
    app::HostOptions host;
    int extraCoins = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    app::HostOptions& o = options.host;
    o.title = "Coin Carnival - showcase";
    o.seed = 1;  // the same heap and the same drops every run
    o.frames = 3;
    o.quitOnEscape = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--window") {
            const char* v = value();
            std::optional<glm::ivec2> size = v ? eng::ParseWindowSize(v) : std::nullopt;
            if (!size) return false;
            o.window = *size;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return false;
            o.screenshot = v;
        } else if (arg == "--frames") {
            const char* v = value();
            o.frames = v ? std::atoi(v) : 0;
            if (o.frames < 1) return false;
        } else if (arg == "--coins") {
            const char* v = value();
            options.extraCoins = v ? std::atoi(v) : -1;
            if (options.extraCoins < 0 || options.extraCoins > 100000) return false;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--no-vsync") {
            o.vsync = false;
        } else if (arg == "--mute") {
            o.mute = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--window WxH] [--fullscreen] [--no-vsync] [--mute] [--screenshot FILE [--frames N]] "
                     "[--coins N]\n",
                     argv[0]);
        return 2;
    }
    app::DesktopHost host;
    std::string error;
    const int extraCoins = options.extraCoins;
    auto registerScene = [extraCoins](eng::Engine& engine) { showcase::RegisterShowcaseScene(engine, extraCoins); };
    if (!host.Open(options.host, registerScene, showcase::SHOWCASE_SCENE, error)) {
        std::fprintf(stderr, "showcase: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    bool running = host.Tick();
    std::fprintf(stderr, "showcase: %s\n", host.StartupLine().c_str());
    while (running) running = host.Tick();
    std::fprintf(stderr, "showcase: %.1f ms a frame over %d frames (step, build, draw)\n", host.MeanFrameMs(),
                 host.FramesDrawn());
    return host.Close();
}
