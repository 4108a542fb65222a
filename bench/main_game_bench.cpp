// The real "MainGame" table under load: one benchmark iteration is one physics step of the whole
// scene (pusher, volumes, payout loop, UI components, physics), with 300 to 1,000 coins heaped on
// the table at the start. The heap settles for 30 s of game time before timing starts, as long as
// the coin table benchmark's pile, so that what is measured is the table in play, not the heap's
// collapse. Counters, means over the timed steps unless said otherwise:
//   coins       coin bodies on the table (a few spill meanwhile)
//   drain_per_s how many fewer coins the table holds at the end of the timed steps than at their
//               start, per second of game time. A heap larger than the table holds is still
//               spilling in bursts when timing starts (800 heaped holds about 300 coins at 30 s and
//               about 110 at two minutes), and while it spills its coins move: they are not
//               failing to rest
//   awake       dynamic bodies the world solves; frozen, those it rests; carried, those moved with a
//               moving body instead of solved
//   collide_ms, solve_ms   where the physics world's time went
//   worst_ms    the slowest timed step of the whole scene (wall clock), the hitch a player sees
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/engine.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace {

constexpr int kSettleSteps = 1500;
constexpr int kTimedSteps = 334;  // two pusher strokes

void BM_MainGameStep(benchmark::State& state) {
    game::GameSession session;  // a fresh run, outliving the engine
    eng::EngineConfig config;
    config.seed = static_cast<uint64_t>(state.range(1));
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

    using Clock = std::chrono::steady_clock;
    double coins = 0.0, awake = 0.0, frozen = 0.0, carried = 0.0, collideMs = 0.0, solveMs = 0.0, worstMs = 0.0;
    long steps = 0;
    const int coinsAtStart = game::CoinLedger::CountOnTable(*engine->CurrentScene());
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine->Frame(kStep);
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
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
    const int coinsAtEnd = game::CoinLedger::CountOnTable(*engine->CurrentScene());
    state.counters["drain_per_s"] = static_cast<double>(coinsAtStart - coinsAtEnd) / (n * kStep);
    state.counters["awake"] = awake / n;
    state.counters["frozen"] = frozen / n;
    state.counters["carried"] = carried / n;
    state.counters["collide_ms"] = collideMs / n;
    state.counters["solve_ms"] = solveMs / n;
    state.counters["worst_ms"] = worstMs;
    engine.reset();
}

// The second argument seeds the run (the heap's fall, the pusher's phase at the timed window). A
// heap settles differently on every seed, and a change to the physics moves which coins rest: judge
// such a change by the median over the seeds of a size, not by one. Seed 11 comes first at every size
// and keeps the figures comparable with earlier runs.
void HeapsAndSeeds(benchmark::internal::Benchmark* b) {
    for (const int64_t coins : {300, 600, 800, 1000}) {
        const bool seeded = coins == 300 || coins == 800;
        for (int64_t seed = 11; seed <= (seeded ? 15 : 11); ++seed) b->Args({coins, seed});
    }
}
BENCHMARK(BM_MainGameStep)
    ->Apply(HeapsAndSeeds)
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
