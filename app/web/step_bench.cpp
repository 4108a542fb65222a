// The pusher table's physics step in wasm, under node: the same table, seed, settle and timed steps
// as bench/main_game_bench (kept equal by hand: the web build has no Google Benchmark), so that the
// wasm figure can be set beside the native one on the same machine (scripts/web/step_bench.py runs
// both). usage: node coin-carnival-step-bench.js [--json] [COINS...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace {

// As bench/main_game_bench.cpp: 30 s of game time to settle, then two pusher strokes timed.
constexpr int kSettleSteps = 1500;
constexpr int kTimedSteps = 334;

struct Figures {
    int coins = 0;
    double onTable = 0.0, awake = 0.0, frozen = 0.0;
    double ms = 0.0, collideMs = 0.0, solveMs = 0.0, worstMs = 0.0;
};

Figures Measure(int coins) {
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

    using Clock = std::chrono::steady_clock;
    Figures f;
    f.coins = coins;
    double wholeMs = 0.0;
    for (int i = 0; i < kTimedSteps; ++i) {
        const Clock::time_point start = Clock::now();
        engine->Frame(kStep);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        wholeMs += ms;
        f.worstMs = std::max(f.worstMs, ms);
        f.onTable += static_cast<double>(game::CoinLedger::CountOnTable(*engine->CurrentScene()));
        const eng::phys::StepStats s = engine->CurrentScene()->Physics().Stats();
        f.awake += s.awakeBodies;
        f.frozen += s.frozenBodies;
        f.collideMs += s.collisionMs;
        f.solveMs += s.solverMs;
    }
    const double n = kTimedSteps;
    f.ms = wholeMs / n;
    f.onTable /= n;
    f.awake /= n;
    f.frozen /= n;
    f.collideMs /= n;
    f.solveMs /= n;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) json = true;
        else counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) counts = {300, 800};
    for (int c : counts) {
        const Figures f = Measure(c);
        if (json)
            std::printf("{\"coins\":%d,\"onTable\":%.1f,\"awake\":%.1f,\"frozen\":%.1f,\"ms\":%.4f,\"collideMs\":%.4f,"
                        "\"solveMs\":%.4f,\"worstMs\":%.3f}\n",
                        f.coins, f.onTable, f.awake, f.frozen, f.ms, f.collideMs, f.solveMs, f.worstMs);
        else
            std::printf("wasm step, %d coins heaped (%.0f on the table, %.0f awake): %.2f ms a step (collision %.2f, "
                        "solver %.2f, worst %.2f)\n",
                        c, f.onTable, f.awake, f.ms, f.collideMs, f.solveMs, f.worstMs);
        std::fflush(stdout);
    }
    return 0;
}
