// The pusher table's physics step in wasm, under node: the same table and counts as
// bench/main_game_bench (a heap settled for 250 steps, then 334 timed steps, two pusher strokes),
// without Google Benchmark, which the web build does not have. Sets the wasm figure beside the
// native one on the same machine. usage: node coin-carnival-step-bench.js [COINS...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace {

constexpr int kSettleSteps = 250;
constexpr int kTimedSteps = 334;

void Measure(int coins) {
    game::GameSession session;
    eng::EngineConfig config;
    config.seed = 11;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    auto engine = std::make_unique<eng::Engine>(config);
    game::RegisterScenes(*engine, session);
    game::MainGameOptions options;
    options.initialCoins = coins;
    options.grantStarterPayout = false;
    engine->RegisterScene(game::MAIN_GAME_SCENE,
                          [&session, options](eng::Scene& s) { game::BuildMainGameScene(s, session, options); });
    engine->LoadScene(game::MAIN_GAME_SCENE);
    constexpr float kStep = static_cast<float>(eng::Clock::kStepD);
    for (int i = 0; i < kSettleSteps; ++i) engine->Frame(kStep);
    double onTable = 0.0, collideMs = 0.0, solveMs = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedSteps; ++i) {
        engine->Frame(kStep);
        onTable += static_cast<double>(game::CoinLedger::CountOnTable(*engine->CurrentScene()));
        const eng::phys::StepStats s = engine->CurrentScene()->Physics().Stats();
        collideMs += s.collisionMs;
        solveMs += s.solverMs;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("wasm step, %d coins heaped (%.0f on the table): %.2f ms a step (collision %.2f, solver %.2f)\n",
                coins, onTable / kTimedSteps, ms / kTimedSteps, collideMs / kTimedSteps, solveMs / kTimedSteps);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {300, 800};
    for (int c : counts) Measure(c);
    return 0;
}
