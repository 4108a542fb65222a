#pragma once
// A headless engine that records sound through the null audio device, with a fresh session per
// test. Every scene it loads gets a context on that session.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/null_audio.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/media/scene_context.hpp"
#include "game/state/game_context.hpp"

namespace game::testing {

// The null device, plus a log of every loop call in order, so a restart (stop, then play) and each
// volume write of a fade can be seen.
class RecordingAudio : public eng::audio::NullAudio {
public:
    struct LoopCall {
        enum Kind { Play, Stop, Volume } kind;
        eng::audio::ClipId clip;
        float volume;
    };
    void PlayLoop(eng::audio::ClipId clip, float volume) override {
        calls.push_back({LoopCall::Play, clip, volume});
        NullAudio::PlayLoop(clip, volume);
    }
    void StopLoop(eng::audio::ClipId clip) override {
        calls.push_back({LoopCall::Stop, clip, 0.0f});
        NullAudio::StopLoop(clip);
    }
    void SetLoopVolume(eng::audio::ClipId clip, float volume) override {
        calls.push_back({LoopCall::Volume, clip, volume});
        NullAudio::SetLoopVolume(clip, volume);
    }
    std::vector<LoopCall> calls;
};

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::EngineConfig config;
        config.seed = 1;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.audio = &audio;
        engine = std::make_unique<eng::Engine>(std::move(config));
    }
    void TearDown() override { engine.reset(); }

    eng::Scene& Load(eng::SceneBuilder build, const std::string& name = "Test") {
        Register(name, std::move(build));
        engine->LoadScene(name);
        return *engine->CurrentScene();
    }
    // A scene whose builder first puts a context on the test's session into it.
    void Register(const std::string& name, eng::SceneBuilder build) {
        engine->RegisterScene(name, [this, build = std::move(build)](eng::Scene& scene) {
            InstallGameContext(scene, session);
            build(scene);
        });
    }
    GameContext& Context() { return engine->CurrentScene()->Services().Get<GameContext>(); }
    MusicPlayer& Music() { return Context().music; }
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) engine->Frame(static_cast<float>(eng::Clock::kStepD));
    }
    uint64_t Step() const { return engine->GetClock().step; }

    // Declared before the engine so they outlive it.
    GameSession session;
    RecordingAudio audio;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace game::testing
