#pragma once
// The real "MainGame" table, headless and seeded, with a fresh session (state and event log) per test,
// every effect the scene plays recorded by id and every event line kept in memory.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/null_audio.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/media/se.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/pusher/coin_trails.hpp"
#include "game/pusher/input_coins.hpp"
#include "game/pusher/pusher.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_context.hpp"

namespace game::testing {

// Effect clips are numbered id + 1, so a one-shot's clip names its effect.
class EffectLog : public eng::audio::NullAudio {
public:
    void PlayOneShot(eng::audio::ClipId clip, float volume, float pitch) override {
        played.push_back(static_cast<int>(clip) - 1);
        NullAudio::PlayOneShot(clip, volume, pitch);
    }
    int Count(int effect) const {
        int n = 0;
        for (int e : played) n += e == effect ? 1 : 0;
        return n;
    }
    std::vector<int> played;
};

// A number field of an event line ("key":value), or NaN.
inline double EventNumber(const std::string& line, const std::string& key) {
    const std::string probe = "\"" + key + "\":";
    const size_t at = line.find(probe);
    if (at == std::string::npos) return std::nan("");
    return std::strtod(line.c_str() + at + probe.size(), nullptr);
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::EngineConfig config;
        config.seed = seed;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.audio = &effects;
        engine = std::make_unique<eng::Engine>(std::move(config));
        RegisterScenes(*engine, session);
        session.events.OpenSink([this](const std::string& line) { events.push_back(line); });
        session.events.AttachClock(&engine->GetClock());
    }
    void TearDown() override { engine.reset(); }

    // The engine's seed; a fixture may set another in its constructor, before SetUp.
    uint64_t seed = 7;
    // Set, the coins' paths are followed step by step, so that a coin that gets out of the machine
    // can be traced (CoinTrails::Report).
    CoinTrails* trails = nullptr;

    // The table without its first-start heap and payout unless asked: each test sets what it needs.
    eng::Scene& LoadTable(int coins = 0, bool starterPayout = false) {
        MainGameOptions options;
        options.initialCoins = coins;
        options.grantStarterPayout = starterPayout;
        options.synthesizeSounds = false;
        engine->RegisterScene(MAIN_GAME_SCENE, [this, options](eng::Scene& s) { BuildMainGameScene(s, session, options); });
        engine->LoadScene(MAIN_GAME_SCENE);
        eng::Scene& scene = *engine->CurrentScene();
        if (SE* se = SE::FindIn(scene)) {
            se->audioClips.clear();
            for (int i = 0; i < SE::SE_COUNT; ++i) se->audioClips.push_back(static_cast<eng::audio::ClipId>(i + 1));
        }
        return scene;
    }
    eng::Scene& Scene() { return *engine->CurrentScene(); }
    InputCoins& Input() { return *Scene().Find("InputCoins")->GetComponent<InputCoins>(); }
    CoinLedger& Ledger() { return *CoinLedger::Of(Scene()); }
    GameContext& Context() { return Scene().Services().Get<GameContext>(); }
    Globals& State() { return session.state.globals; }
    eng::GameObject& Object(const char* name) { return *Scene().Find(name); }

    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            engine->Frame(static_cast<float>(eng::Clock::kStepD));
            if (trails) trails->Note(Scene(), Now(), events);
        }
    }
    void RunSeconds(double seconds) { RunSteps(static_cast<int>(seconds / eng::Clock::kStepD + 0.5)); }
    double Now() const { return engine->GetClock().GameTime(); }

    std::vector<std::string> EventsOf(const std::string& type) const {
        std::vector<std::string> found;
        const std::string probe = "\"type\":\"" + type + "\"";
        for (const std::string& e : events)
            if (e.find(probe) != std::string::npos) found.push_back(e);
        return found;
    }
    size_t CountOf(const std::string& type) const { return EventsOf(type).size(); }

    // Declared before the engine so they outlive it.
    GameSession session;
    EffectLog effects;
    std::vector<std::string> events;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace game::testing
