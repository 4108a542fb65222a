#include "game/runs/headless_run.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/platform/frame_recording.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/runs/autoplay_finger.hpp"
#include "game/runs/autoplay_taps.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/run_digest.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace game {
int64_t FramesFor(double seconds) {
    // Counted in whole frames, not by dividing by a rounded frame length, which falls a frame
    // short of whole seconds (1 / (1.0f / 60) is 59.99...); the last frame may run over.
    const double frames = std::ceil(seconds * kHeadlessFrameRate - 1e-6);
    // Any time at all plays at least the frame it falls in.
    if (frames <= 0.0) return seconds > 0.0 ? 1 : 0;
    return static_cast<int64_t>(frames);
}

HeadlessResult RunHeadless(const HeadlessOptions& options, std::FILE* out) {
    eng::EngineConfig config;
    config.seed = options.seed;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    // Declared before the engine, so the state and the log outlive its scenes.
    GameSession session;
    eng::Engine engine(config);

    HeadlessResult result;
    // Asked-for output that cannot be written makes the run pointless: it stops before it starts.
    if (!options.eventsPath.empty() && !session.events.OpenFile(options.eventsPath)) {
        result.outputError = session.events.FileError();
        return result;
    }
    session.events.AttachClock(&engine.GetClock());
    if (!options.dataDirectory.empty()) save::OpenSaveDirectoryAndSay(session.saves, options.dataDirectory, stderr);

    RegisterScenes(engine, session);
    MainGameOptions scene;
    scene.initialCoins = options.initialCoins;
    scene.autoplay = options.autoplay;
    GameSession* shared = &session;
    engine.RegisterScene(MAIN_GAME_SCENE, [shared, scene](eng::Scene& s) { BuildMainGameScene(s, *shared, scene); });
    engine.LoadScene(MAIN_GAME_SCENE);

    AutoplayFinger finger(static_cast<unsigned>(options.seed));
    AutoplayTaps taps;
    const int64_t frames = FramesFor(options.seconds);
    // Running figures only: nothing kept grows with the length of the run.
    double totalMs = 0.0;
    uint64_t timedSteps = 0;
    using ClockT = std::chrono::steady_clock;
    uint64_t ownDigestFrame = 0;
    std::string ownDigest;  // this run's last digest, for the replay to compare
    for (int64_t i = 0; options.replayer || i < frames; ++i) {
        // Between frames, so the steps of the last one are whole and its event lines written.
        if (options.stopRequested && options.stopRequested->load(std::memory_order_relaxed)) {
            result.interrupted = true;
            break;
        }
        eng::InputState& input = engine.Input();
        float dt = static_cast<float>(1.0 / kHeadlessFrameRate);
        if (options.replayer) {
            if (!options.replayer->Next(engine.GetClock(), dt, input, result.replayError)) break;
            // The digest the recording noted after the last frame is read by now.
            if (!ownDigest.empty() && !options.replayer->CheckDigest(ownDigestFrame, ownDigest, result.replayError)) break;
        } else if (options.autoplay) {
            const double now = engine.GetClock().GameTime();
            finger.Apply(now, input);
            // Now and then, while a machine plays, the finger flicks one of its balls instead.
            eng::vec2 ball;
            if (taps.Due(*engine.CurrentScene(), now, input.screenSize, ball)) {
                input.pointerPressed = true;
                input.pointerDown = true;
                input.pointerPosition = ball;
            }
        }
        if (options.recorder) {
            options.recorder->Note(engine.GetClock(), dt, input);
            // A recording with a hole is no recording: stop at the first write that failed.
            if (options.recorder->Failed()) {
                result.outputError = "cannot write the recording: " + options.recorder->FailureReason();
                break;
            }
        }
        const uint64_t before = engine.GetClock().step;
        const auto t0 = ClockT::now();
        engine.Frame(dt);
        const double ms = std::chrono::duration<double, std::milli>(ClockT::now() - t0).count();
        const uint64_t ran = engine.GetClock().step - before;
        if (ran > 0) {
            totalMs += ms;
            timedSteps += ran;
            result.worstStepMs = std::max(result.worstStepMs, ms / static_cast<double>(ran));
        }
        // Once the event file is incomplete (a full disk), running on only wastes the time.
        if (!session.events.FileError().empty()) break;
        const uint64_t frame = engine.GetClock().frame;
        if ((options.recorder || options.replayer) && frame % kDigestEveryFrames == 0) {
            const std::string digest = StateDigest(session.state, *engine.CurrentScene());
            if (options.recorder) options.recorder->NoteDigest(frame, digest);
            ownDigestFrame = frame;
            ownDigest = digest;
        }
    }
    // A recording's last digest comes after its last frame.
    if (options.replayer && result.replayError.empty() && !ownDigest.empty())
        options.replayer->CheckDigest(ownDigestFrame, ownDigest, result.replayError);

    result.steps = engine.GetClock().step;
    if (timedSteps > 0) result.meanStepMs = totalMs / static_cast<double>(timedSteps);
    const Globals& globals = session.state.globals;
    result.balance = session.state.wallet.Balance();
    std::fprintf(out, "coin-carnival headless: %.1f s of game time, %llu physics steps, seed %llu%s%s\n",
                 engine.GetClock().GameTime(), static_cast<unsigned long long>(result.steps),
                 static_cast<unsigned long long>(options.seed), options.autoplay ? ", autoplay" : "",
                 result.interrupted ? ", stopped early" : "");
    if (CoinLedger* ledger = CoinLedger::Of(*engine.CurrentScene())) {
        std::fprintf(out, "%s\n", ledger->Summary().c_str());
        result.balanced = ledger->Balances();
        result.coinsOnTable = CoinLedger::CountOnTable(ledger->GetScene());
    }
    std::fprintf(out, "balance %d, owed %d, field balls %d, lotteries waiting %zu\n", session.state.wallet.Balance(),
                 globals.GetTotalWin(), globals.fieldBall(), globals.GetLottaryAll().size());
    std::fprintf(out, "physics step (game logic included): mean %.3f ms, worst %.3f ms\n", result.meanStepMs,
                 result.worstStepMs);

    // The tidy end, for a finished run and a stopped one alike: quitting saves.
    engine.Quit();
    session.saves.Flush();
    if (!session.saves.LastFailure().empty() && result.outputError.empty())
        result.outputError = "the game could not be saved at quit: " + session.saves.LastFailure();
    session.events.AttachClock(nullptr);
    if (!session.events.Close()) result.outputError = session.events.FileError();
    return result;
}

}  // namespace game
