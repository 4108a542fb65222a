// The real "MainGame" table under load: one benchmark iteration is one physics step of the whole
// scene (pusher, volumes, payout loop, UI components, physics), with 300, 600 or 1,000 coins heaped
// on the table at the start. The heap settles for five seconds before timing starts; the coins
// counter is the mean number of coin bodies during the timed steps (a few spill meanwhile).
// The physics world's own figures, also means per timed step: awake, frozen and carried bodies
// (carried: resting on a moving body and moved with it, not solved), and collide_ms and solve_ms,
// the milliseconds its collision detection and its solver took.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "game/pusher/coin_ledger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace {

constexpr int kSettleSteps = 250;
constexpr int kTimedSteps = 334;  // two pusher strokes

void BM_MainGameStep(benchmark::State& state) {
    game::GameSession session;  // a fresh run, outliving the engine
    eng::EngineConfig config;
    config.seed = 11;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    auto engine = std::make_unique<eng::Engine>(config);
    game::RegisterScenes(*engine, session);
    game::MainGameOptions options;
    options.initialCoins = static_cast<int>(state.range(0));
    options.grantStarterPayout = false;
    engine->RegisterScene(game::MAIN_GAME_SCENE,
                          [&session, options](eng::Scene& s) { game::BuildMainGameScene(s, session, options); });
    engine->LoadScene(game::MAIN_GAME_SCENE);
    constexpr float kStep = static_cast<float>(eng::Clock::kStepD);
    for (int i = 0; i < kSettleSteps; ++i) engine->Frame(kStep);

    double coins = 0.0, awake = 0.0, frozen = 0.0, carried = 0.0, collideMs = 0.0, solveMs = 0.0;
    long steps = 0;
    for (auto _ : state) {
        engine->Frame(kStep);
        coins += static_cast<double>(game::CoinLedger::CountOnTable(*engine->CurrentScene()));
        const eng::phys::StepStats s = engine->CurrentScene()->Physics().Stats();
        awake += s.awakeBodies;
        frozen += s.frozenBodies;
        carried += s.carriedBodies;
        collideMs += s.collisionMs;
        solveMs += s.solverMs;
        ++steps;
    }
    const double n = static_cast<double>(steps > 0 ? steps : 1);
    state.counters["coins"] = coins / n;
    state.counters["awake"] = awake / n;
    state.counters["frozen"] = frozen / n;
    state.counters["carried"] = carried / n;
    state.counters["collide_ms"] = collideMs / n;
    state.counters["solve_ms"] = solveMs / n;
    engine.reset();
}

BENCHMARK(BM_MainGameStep)->Arg(300)->Arg(600)->Arg(1000)->Iterations(kTimedSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
