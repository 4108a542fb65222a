// CPU cost of drawing one frame of the real "MainGame" table with 2,000 coins heaped on it: the
// engine's frame build (the scene's renderers, camera, light and screen UI into a RenderFrame) and
// the packing every GPU backend runs before its draw calls (instance records for the one upload,
// sprite and UI quads sorted and batched), measured without a display through the null renderer.
//
// Two cases, because a frame costs differently depending on what moved since the last one:
//   BM_MainGameFrameStill      the same frame built again, as between two physics steps (a 60 Hz
//                              display shows most frames with no step in between at 50 Hz physics);
//   BM_MainGameFrameAfterStep  one physics step (not timed) before each build, so every coin the
//                              step moved is drawn at its new pose.
// The heap settles for a second before timing, so most coins lie still as on a played table.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/frame_packing.hpp"
#include "engine/render/null_renderer.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace {

constexpr int kSettleSteps = 50;

struct Table {
    explicit Table(int coins) {
        eng::EngineConfig config;
        config.seed = 11;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.renderer = &renderer;
        engine = std::make_unique<eng::Engine>(config);
        game::RegisterScenes(*engine, session);
        game::MainGameOptions options;
        options.initialCoins = coins;
        options.grantStarterPayout = false;
        options.synthesizeSounds = false;
        engine->RegisterScene(game::MAIN_GAME_SCENE,
                              [this, options](eng::Scene& s) { game::BuildMainGameScene(s, session, options); });
        engine->LoadScene(game::MAIN_GAME_SCENE);
        for (int i = 0; i < kSettleSteps; ++i) engine->Frame(static_cast<float>(eng::Clock::kStepD));
        engine->Input().screenSize = {540.0f, 960.0f};
    }
    ~Table() { engine.reset(); }

    // What one displayed frame costs on the CPU before any GPU call.
    void BuildAndPack() {
        engine->BuildFrame(frame);
        eng::render::PackInstances(frame.instanced, records, ranges);
        eng::render::BuildSpriteQuads(frame.sprites, frame.camera.view, spriteQuads, spriteBatches);
        eng::render::BuildUiQuads(frame.ui, mapping, uiQuads, uiBatches);
        benchmark::DoNotOptimize(records.data());
        benchmark::DoNotOptimize(spriteQuads.data());
        benchmark::DoNotOptimize(uiQuads.data());
    }

    void Count(benchmark::State& state) const {
        state.counters["instances"] = static_cast<double>(records.size());
        state.counters["meshes"] = static_cast<double>(frame.meshes.size());
        state.counters["sprites"] = static_cast<double>(frame.sprites.size());
        state.counters["ui"] = static_cast<double>(frame.ui.size());
    }

    game::GameSession session;           // a fresh run, outliving the engine
    eng::render::NullRenderer renderer;  // before the engine: the scene frees textures in it
    std::unique_ptr<eng::Engine> engine;
    eng::render::RenderFrame frame;
    std::vector<eng::render::InstanceRecord> records;
    std::vector<eng::render::InstanceRange> ranges;
    std::vector<eng::render::QuadVertex> spriteQuads, uiQuads;
    std::vector<eng::render::QuadBatch> spriteBatches, uiBatches;
    const eng::ui::CanvasMapping mapping = eng::ui::CanvasMapping::Fit({540, 960});
};

void BM_MainGameFrameStill(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)));
    for (auto _ : state) table.BuildAndPack();
    table.Count(state);
}
BENCHMARK(BM_MainGameFrameStill)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_MainGameFrameAfterStep(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        table.engine->Frame(static_cast<float>(eng::Clock::kStepD));
        state.ResumeTiming();
        table.BuildAndPack();
    }
    table.Count(state);
}
BENCHMARK(BM_MainGameFrameAfterStep)->Arg(2000)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
