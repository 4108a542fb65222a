#pragma once
// A headless engine with the game's physics, a fresh run's state and the event log kept in memory,
// for the bingo card and the bingo chance machine. Each test has a session of its own; every scene
// it loads gets a context on that session before anything is added to it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_context.hpp"
#include "tests/support/headless_harness.hpp"

namespace game::testing {

class BingoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        DefineGamePhysics(harness.GetEngine());
        session.events.OpenSink([this](const std::string& line) { events.push_back(line); });
        session.events.AttachClock(&harness.GetEngine().GetClock());
    }
    void TearDown() override { session.events.AttachClock(nullptr); }

    // Loads a scene described by `build`, with the session's context installed first.
    eng::Scene& Load(const std::string& name, eng::SceneBuilder build) {
        GameSession* shared = &session;
        return harness.Load(name, [shared, build = std::move(build)](eng::Scene& scene) {
            InstallGameContext(scene, *shared);
            build(scene);
        });
    }

    // A fresh run's state within one test (the next Load builds on it).
    void ResetAll() { session.state = GameState{}; }
    Globals& globals() { return session.state.globals; }
    BingoChanceState& lot() { return session.state.bingoChance; }

    std::vector<std::string> EventsOf(const std::string& type) const {
        std::vector<std::string> found;
        const std::string key = "\"type\":\"" + type + "\"";
        for (const std::string& e : events)
            if (e.find(key) != std::string::npos) found.push_back(e);
        return found;
    }
    std::vector<int32_t> Infos() const { return {session.state.info.queue.begin(), session.state.info.queue.end()}; }
    void RunSeconds(double seconds) { harness.RunSteps(static_cast<int>(seconds / 0.02 + 0.5)); }

    GameSession session;  // declared before the harness: it outlives the engine's scenes
    test::HeadlessHarness harness{11};
    std::vector<std::string> events;
};

}  // namespace game::testing
