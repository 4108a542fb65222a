#pragma once
// A headless engine with real physics and a fresh session per test, and a scene that holds one
// smart ball launcher (with its ball template) and whatever pockets a test adds. Every frame runs
// exactly one physics step of 0.02 s.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/smartball/sm_start.hpp"
#include "game/smartball/sm_trigger.hpp"
#include "game/state/game_context.hpp"
#include "game/state/game_session.hpp"

namespace game::testing {

class SmartBallTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        eng::EngineConfig config;
        config.seed = 3;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        engine = std::make_unique<eng::Engine>(std::move(config));
        DefineGamePhysics(*engine);
        events.clear();
        session.events.OpenSink([this](const std::string& line) { events.push_back(line); });
        session.events.AttachClock(&engine->GetClock());
    }
    void TearDown() override {
        session.events.Close();
        engine.reset();
    }

    // Builds the scene: `build` adds to it after the launcher and the ball exist.
    template <class Build>
    void Load(Build build) {
        engine->RegisterScene("SmartBallTest", [this, build](eng::Scene& scene) {
            InstallGameContext(scene, session);
            eng::GameObject& ball = scene.CreateTemplate("LotBall");
            ball.SetTag(Globals::TAG_LOTTERY_BALL);
            eng::phys::BodyDesc d;
            d.shape = eng::phys::Shape::MakeSphere(0.5f);
            ball.AddComponent<eng::RigidBody>(d);
            eng::GameObject& launcherObject = scene.CreateObject("Launcher");
            launcherObject.SetLocalPosition(eng::vec3(0.0f, 0.5f, 40.0f));
            launcher = &launcherObject.AddComponent<Sm_Start>();
            launcher->ballPrefab = &ball;
            launcher->boundMax = 0.4f;
            build(scene);
        });
        engine->LoadScene("SmartBallTest");
    }
    void Load() {
        Load([](eng::Scene&) {});
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kStep);
    }
    // Steps until game time has passed `seconds` more.
    void Seconds(double seconds) { Steps(static_cast<int>(seconds / kStep + 0.5)); }

    eng::Scene& Scene() { return *engine->CurrentScene(); }
    Globals& G() { return session.state.globals; }
    int32_t WinBuf() { return session.state.smartBall.winBuf; }
    int Balls() { return static_cast<int>(Scene().FindAllWithTag(Globals::TAG_LOTTERY_BALL).size()); }
    int Count(const std::string& type) {
        int n = 0;
        for (const std::string& e : events) n += e.find("\"type\":\"" + type + "\"") != std::string::npos;
        return n;
    }

    GameSession session;  // before the engine: it outlives the scenes
    std::unique_ptr<eng::Engine> engine;
    Sm_Start* launcher = nullptr;
    std::vector<std::string> events;
};

}  // namespace game::testing
