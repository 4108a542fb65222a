// A smart ball table in play: BM_SmartBallTable/N/K keeps K balls on table N (launching a new one
// from the sweeping launcher whenever one drains, the pockets and gates working as in play) and
// times one 0.02 s physics step of the whole scene, game logic included. The goal: 30 balls in
// play well under 1 ms a step. Counters: balls (on the table, per step), and the physics world's
// own collide_ms and solve_ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/scenes/smart_ball_scene.hpp"
#include "game/smartball/sm_start.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/state/game_session.hpp"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 500;  // until the table holds its K balls and has settled into play

int BallsOnTable(const eng::Scene& scene) {
    return static_cast<int>(scene.FindAllWithTag(game::Globals::TAG_LOTTERY_BALL).size());
}

void BM_SmartBallTable(benchmark::State& state) {
    const int table = static_cast<int>(state.range(0));
    const int balls = static_cast<int>(state.range(1));
    game::GameSession session;
    session.state.wallet.Set(game::Wallet::MAX_COIN / 2, game::BalanceReason::Grant);
    eng::EngineConfig config;
    config.seed = 7;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    eng::Engine engine(config);
    game::DefineGamePhysics(engine);
    game::GameSession* shared = &session;
    engine.RegisterScene("Bench", [shared, table](eng::Scene& s) {
        game::SmartBallSceneSettings settings;
        settings.synthesizeSounds = false;
        settings.withSave = false;
        game::BuildSmartBallScene(s, *shared, table, settings);
    });
    engine.LoadScene("Bench");
    engine.Frame(kStep);
    eng::Scene& scene = *engine.CurrentScene();
    game::Sm_Start& launcher = *scene.Find(game::SMART_LAUNCHER)->GetComponent<game::Sm_Start>();
    // Credited balls drop into the tray and count as on the table until they drain there.
    const auto topUp = [&] {
        for (int n = BallsOnTable(scene); n < balls; ++n) launcher.StartBall();
    };
    for (int i = 0; i < kWarmUpSteps; ++i) {
        topUp();
        engine.Frame(kStep);
    }
    double onTable = 0.0, collide = 0.0, solve = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
        engine.Frame(kStep);
        state.PauseTiming();
        onTable += BallsOnTable(scene);
        const eng::phys::StepStats stats = scene.Physics().Stats();
        collide += stats.collisionMs;
        solve += stats.solverMs;
        state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["balls"] = onTable / steps;
    state.counters["collide_ms"] = collide / steps;
    state.counters["solve_ms"] = solve / steps;
}

// The densest table (the nail forest), the gate table, and the beginner's; 30 balls is the goal.
BENCHMARK(BM_SmartBallTable)
    ->Args({5, 30})
    ->Args({2, 30})
    ->Args({1, 30})
    ->Args({5, 60})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
