#include "app/windowed_game.hpp"

#include <cstdio>

#include "app/build_settings.hpp"
#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/frame_recording.hpp"
#include "game/scenes/run_digest.hpp"
#include "game/scenes/main_game_scene.hpp"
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

int RunWindowed(const Options& options, std::string& error, eng::FrameRecorder* recorder,
                eng::FrameReplayer* replayer, std::string* replayError) {
    // Declared before the host, so the state outlives every scene the host's engine holds.
    game::GameSession session;
    session.settings = BuildSettings();
    session.settings.language = options.language;
    // A player at the window meets the guide on the first visit to the pusher; a picture, a
    // replay or an autoplay run shows the table as it plays.
    session.settings.firstRunGuide = options.screenshot.empty() && replayer == nullptr && !options.autoplay;
    if (!options.eventsPath.empty() && !session.events.OpenFile(options.eventsPath))
        std::fprintf(stderr, "coin-carnival: cannot write events to %s\n", options.eventsPath.c_str());
    DesktopHost host;
    HostOptions hostOptions = GameHostOptions(options);
    hostOptions.recorder = recorder;
    hostOptions.replayer = replayer;
    hostOptions.digestEveryFrames = game::kDigestEveryFrames;
    const bool replaying = replayer != nullptr;
    const auto registerScenes = [&session, &options, replaying](eng::Engine& engine) {
        // Where the player asked, or else the platform's per-user folder; a folder that cannot be
        // used is said once, and the game plays on without saving. A screenshot shows the opening
        // table and leaves the player's saves alone, unless it is given a folder of its own; so
        // does a replay, which would otherwise load the player's table and save the replayed one
        // over it.
        const std::string& asked = options.dataDirectory;
        if (!asked.empty())
            game::save::OpenSaveDirectoryAndSay(session.saves, asked, stderr);
        else if (options.screenshot.empty() && !replaying)
            game::save::OpenSaveDirectoryAndSay(session.saves, engine.Device().DataDirectory(), stderr);
        game::RegisterScenes(engine, session);
        // An unattended run's table (its slot picks its own bonus panel), so a headless autoplay
        // recording replays in a window as it was played.
        if (options.autoplay) {
            game::MainGameOptions scene;
            scene.autoplay = true;
            game::GameSession* shared = &session;
            engine.RegisterScene(game::MAIN_GAME_SCENE,
                                 [shared, scene](eng::Scene& s) { game::BuildMainGameScene(s, *shared, scene); });
        }
    };
    if (!host.Open(hostOptions, registerScenes, options.scene, error)) return 1;
    {
        DesktopHost* h = &host;
        game::GameSession* shared = &session;
        host.SetDigest([h, shared] { return game::StateDigest(shared->state, *h->GetEngine().CurrentScene()); });
    }
    session.events.AttachClock(&host.GetEngine().GetClock());
    bool running = host.Tick();
    std::fprintf(stderr, "coin-carnival: %s\n", host.StartupLine().c_str());
    while (running) running = host.Tick();
    if (replayError) *replayError = host.ReplayError();
    int status = host.Close();
    session.events.AttachClock(nullptr);
    // The saves made on the way out are the player's progress: a quit that could not keep them
    // is no success.
    session.saves.Flush();
    if (!session.saves.LastFailure().empty()) {
        std::fprintf(stderr, "coin-carnival: the game could not be saved at quit: %s\n",
                     session.saves.LastFailure().c_str());
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace app
