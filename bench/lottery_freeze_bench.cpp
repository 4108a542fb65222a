// What the main lottery's freeze and release cost on a full table: the physics step in which every
// coin is held where it lies (and the pusher stops), and the step in which they are let go again,
// against an ordinary step of the same table. The goal is that neither stalls a frame: each under
// two ordinary steps. The table is the real "MainGame" scene with 1,000 coins heaped at the start,
// settled for five seconds; between timed steps the table is brought back to the state the timed
// step needs (thawed before a freeze, frozen before a release) outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "game/lottery/main_lot_manager.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace {

constexpr int kSettleSteps = 250;
constexpr int kThawSteps = 5;  // a few ordinary steps between a release and the next freeze
constexpr float kStep = static_cast<float>(eng::Clock::kStepD);

struct FullTable {
    explicit FullTable(int coins) {
        eng::EngineConfig config;
        config.seed = 11;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        engine = std::make_unique<eng::Engine>(config);
        game::RegisterScenes(*engine, session);
        game::MainGameOptions options;
        options.initialCoins = coins;
        options.grantStarterPayout = false;
        engine->RegisterScene(game::MAIN_GAME_SCENE,
                              [this, options](eng::Scene& s) { game::BuildMainGameScene(s, session, options); });
        engine->LoadScene(game::MAIN_GAME_SCENE);
        lottery = &engine->CurrentScene()->CreateObject("LotteryUnderTest").AddComponent<game::MainLotManager>();
        for (int i = 0; i < kSettleSteps; ++i) engine->Frame(kStep);
    }
    ~FullTable() { engine.reset(); }

    void Step() { engine->Frame(kStep); }
    double Coins() const { return static_cast<double>(game::CoinLedger::CountOnTable(*engine->CurrentScene())); }

    game::GameSession session;  // a fresh run, outliving the engine
    std::unique_ptr<eng::Engine> engine;
    game::MainLotManager* lottery = nullptr;
};

void BM_OrdinaryStep(benchmark::State& state) {
    FullTable table(static_cast<int>(state.range(0)));
    for (auto _ : state) table.Step();
    state.counters["coins"] = table.Coins();
}

void BM_FreezeStep(benchmark::State& state) {
    FullTable table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        table.lottery->StartAllCoin();
        for (int i = 0; i < kThawSteps; ++i) table.Step();
        state.ResumeTiming();
        table.lottery->StopAllCoin();
        table.Step();
    }
    state.counters["coins"] = table.Coins();
}

void BM_ReleaseStep(benchmark::State& state) {
    FullTable table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        table.lottery->StopAllCoin();
        table.Step();
        state.ResumeTiming();
        table.lottery->StartAllCoin();
        table.Step();
    }
    state.counters["coins"] = table.Coins();
}

BENCHMARK(BM_OrdinaryStep)->Arg(1000)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreezeStep)->Arg(1000)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReleaseStep)->Arg(1000)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
