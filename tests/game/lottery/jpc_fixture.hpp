#pragma once
// A headless scene holding one jackpot-chance machine, built from its description, with real
// physics, a sound-effect player whose clips tell the effects apart, and the run's events kept in
// memory. Each test plays in a session of its own.
//
// Balls can be parked: each ball the machine drops is taken off the board at once, made
// kinematic and held out of the way, so a test decides exactly which panels light and when each
// ball leaves.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/null_audio.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/media/bgm.hpp"
#include "game/media/scene_context.hpp"
#include "game/media/se.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_context.hpp"
#include "game/state/globals.hpp"

namespace game::testing {

class JpcMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.events.OpenSink([this](const std::string& line) { events.push_back(line); });
    }
    void TearDown() override {
        engine.reset();
        session.events.AttachClock(nullptr);
    }

    void Build(const machine::MachineDesc& desc, uint64_t seed = 1) {
        BuildWith([&desc](eng::Scene& scene) { machine::BuildMachine(scene, desc); }, seed);
    }
    // A scene with the context, the sound-effect player and whatever `add` puts in.
    void BuildWith(const std::function<void(eng::Scene&)>& add, uint64_t seed = 1) {
        eng::EngineConfig config;
        config.seed = seed;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.audio = &audio;
        eng::audio::ClipData blip;
        blip.samples.assign(16, 0);
        for (int k = 0; k < SE::SE_COUNT; ++k) effectClips.push_back(audio.CreateClip(blip));
        engine = std::make_unique<eng::Engine>(std::move(config));
        DefineGamePhysics(*engine);
        session.events.AttachClock(&engine->GetClock());
        engine->RegisterScene("JpcTest", [this, &add](eng::Scene& scene) {
            InstallGameContext(scene, session);
            scene.CreateObject(SE::OBJECT_NAME).AddComponent<SE>().audioClips = effectClips;
            add(scene);
        });
        engine->LoadScene("JpcTest");
    }

    eng::Scene& Scene() { return *engine->CurrentScene(); }
    GameState& State() { return session.state; }
    int32_t Owed() const { return session.state.globals.GetWin(Globals::COIN_1_SILVER); }
    int32_t MusicId() const { return session.state.music.nowPlayBGMID; }
    template <class T>
    T& Find(const std::string& name) {
        eng::GameObject* o = Scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<T>();
    }

    // One physics step; parks new balls first when parking is on.
    void Step() {
        engine->Frame(static_cast<float>(eng::Clock::kStepD));
        if (parking) ParkNewBalls();
    }
    void RunSteps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void RunSeconds(double s) { RunSteps(static_cast<int>(s / eng::Clock::kStepD + 0.5)); }
    template <class F>
    bool RunUntil(F done, int maxSteps) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Every lottery ball not yet parked goes out of the way, held still.
    void ParkNewBalls() {
        for (eng::GameObject* ball : Scene().FindAllWithTag(Globals::TAG_LOTTERY_BALL)) {
            if (parked.count(ball->Id())) continue;
            parked[ball->Id()] = true;
            if (auto* body = ball->Body()) {
                body->SetVelocity(eng::vec3(0.0f));
                body->SetKinematic(true);
            }
            ball->SetPosition(eng::vec3(40.0f + 2.0f * static_cast<float>(parked.size()), 20.0f, 40.0f));
        }
    }
    // A parked ball dropped below the exit height: it has left the board.
    static void TakeOut(eng::GameObject& ball) { ball.SetPosition(ball.Position() * eng::vec3(1.0f, 0.0f, 1.0f) + eng::vec3(0.0f, 3.0f, 0.0f)); }

    int Played(int32_t effect) const {
        int n = 0;
        for (const auto& shot : audio.OneShots()) n += shot.clip == effectClips[static_cast<size_t>(effect)];
        return n;
    }
    int CountOf(const std::string& type) const {
        int n = 0;
        for (const std::string& e : events) n += e.find("\"type\":\"" + type + "\"") != std::string::npos;
        return n;
    }
    std::string LastOf(const std::string& type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->find("\"type\":\"" + type + "\"") != std::string::npos) return *it;
        return "";
    }
    std::vector<int32_t> Posts() const { return std::vector<int32_t>(session.state.info.queue.begin(), session.state.info.queue.end()); }

    GameSession session;          // outlives the engine
    eng::audio::NullAudio audio;  // outlives the engine
    std::vector<eng::audio::ClipId> effectClips;
    std::unique_ptr<eng::Engine> engine;
    std::vector<std::string> events;
    bool parking = false;
    std::map<uint64_t, bool> parked;
};

}  // namespace game::testing
