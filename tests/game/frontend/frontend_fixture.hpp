#pragma once
// A headless engine that records sound through the null audio device, with the shared state reset
// around every test.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/null_audio.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/frontend/bgm.hpp"
#include "game/frontend/info_manager.hpp"
#include "game/state/game_state.hpp"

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
        ResetFrontendState();
        eng::EngineConfig config;
        config.seed = 1;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.audio = &audio;
        engine = std::make_unique<eng::Engine>(std::move(config));
    }
    void TearDown() override {
        engine.reset();
        ResetFrontendState();
    }

    static void ResetFrontendState() {
        ProcessState() = GameState{};
        Globals::ResetSeForTests();
        BGM::ResetForTests();
    }

    eng::Scene& Load(eng::SceneBuilder build, const std::string& name = "Test") {
        engine->RegisterScene(name, std::move(build));
        engine->LoadScene(name);
        return *engine->CurrentScene();
    }
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) engine->Frame(static_cast<float>(eng::Clock::kStepD));
    }
    uint64_t Step() const { return engine->GetClock().step; }

    // Declared before the engine so it outlives it.
    RecordingAudio audio;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace game::testing
