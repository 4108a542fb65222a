#include "app/windowed_game.hpp"

#include <cstdio>

#include "app/build_settings.hpp"
#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace app {

HostOptions GameHostOptions(const Options& options) {
    HostOptions host;
    host.window = options.window;
    host.fullscreen = options.fullscreen;
    host.mute = options.mute;
    host.seed = options.seed;
    host.screenshot = options.screenshot;
    host.frames = options.frames;
    return host;
}

int RunWindowed(const Options& options, std::string& error) {
    // Declared before the host, so the state outlives every scene the host's engine holds.
    game::GameSession session;
    session.settings = BuildSettings();
    session.settings.language = options.language;
    DesktopHost host;
    const auto registerScenes = [&session, &options](eng::Engine& engine) {
        // Where the player asked, or else the platform's per-user folder; a folder that cannot be
        // used is said once, and the game plays on without saving. A screenshot shows the opening
        // table and leaves the player's saves alone, unless it is given a folder of its own.
        const std::string& asked = options.dataDirectory;
        if (!asked.empty())
            game::save::OpenSaveDirectoryAndSay(session.saves, asked, stderr);
        else if (options.screenshot.empty())
            game::save::OpenSaveDirectoryAndSay(session.saves, engine.Device().DataDirectory(), stderr);
        game::RegisterScenes(engine, session);
    };
    if (!host.Open(GameHostOptions(options), registerScenes, options.scene, error)) return 1;
    bool running = host.Tick();
    std::fprintf(stderr, "coin-carnival: %s\n", host.StartupLine().c_str());
    while (running) running = host.Tick();
    return host.Close();
}

}  // namespace app
