// What saving a full table costs. The autosave runs every 5 s in the middle of play, so the part
// on the game's thread (finding the coins, reading their poses and velocities, encoding the three
// files, handing them to the writer) must fit in a frame with room to spare: goal under 2 ms at
// 1,000 coins. Writing the files (each flushed to disk, then the folder) takes far longer and runs
// on the save service's own thread; its cost is the second figure.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_game.hpp"
#include "game/state/save_storage.hpp"

namespace {

namespace fs = std::filesystem;

fs::path ScratchFolder(const char* what) {
    const fs::path dir = fs::temp_directory_path() / ("cc_save_bench_" + std::to_string(::getpid()) + "_" + what);
    fs::remove_all(dir);
    return dir;
}

// The game thread's share of one SaveAll of the real pusher scene.
void BM_SaveAllOnTheGameThread(benchmark::State& state) {
    const fs::path dir = ScratchFolder("scene");
    double coins = 0.0;
    {
        game::GameSession session;
        std::string why;
        if (!game::save::OpenSaveDirectory(session.saves, dir.string(), why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        eng::EngineConfig config;
        config.seed = 11;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        auto engine = std::make_unique<eng::Engine>(config);
        game::RegisterScenes(*engine, session);
        game::MainGameOptions options;
        options.initialCoins = static_cast<int>(state.range(0));
        options.synthesizeSounds = false;
        engine->RegisterScene(game::MAIN_GAME_SCENE,
                              [&session, options](eng::Scene& s) { game::BuildMainGameScene(s, session, options); });
        engine->LoadScene(game::MAIN_GAME_SCENE);
        for (int i = 0; i < 10; ++i) engine->Frame(static_cast<float>(eng::Clock::kStepD));
        eng::Scene& scene = *engine->CurrentScene();
        game::SaveData& save = *scene.Find("SaveData")->GetComponent<game::SaveData>();
        coins = static_cast<double>(game::CoinLedger::CountOnTable(scene));
        for (auto _ : state) save.SaveAll();
        session.saves.Flush();
        engine.reset();
    }
    state.counters["coins"] = coins;
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SaveAllOnTheGameThread)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The writer's share: the three files of a 1,000-coin save written and flushed, then renamed.
void BM_WriteTheThreeFiles(benchmark::State& state) {
    const fs::path dir = ScratchFolder("files");
    const game::save::SaveStorage storage(dir);
    game::GameState game;
    game::save::FieldData table;
    for (int i = 0; i < state.range(0); ++i)
        table.coins.push_back({glm::vec3(0.01f * static_cast<float>(i), 1.0f, 0.0f), glm::vec3(0.0f, 30.0f, 0.0f),
                               glm::vec3(0.0f, 0.0f, 0.5f)});
    const game::save::SaveBatch batch = game::save::EncodeSaveAll(game, table, {});
    for (auto _ : state) {
        const game::save::FileWriteResult written = game::save::WriteFiles(storage, batch);
        if (!written.ok) state.SkipWithError(written.error.c_str());
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_WriteTheThreeFiles)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
