// What one frame of the real "MainGame" table costs to draw on the desktop, GPU work included: a
// 1080 x 1920 window (the portrait reference size) with 800 coins on the table, the frame built by
// the engine, drawn by the GL renderer and presented. Under Xvfb that is Mesa's software GL, so the
// figure is the CPU-rasterised worst case, not a graphics card's; it is the figure the table's
// look is held to.
//
//   xvfb-run -a -s "-screen 0 1200x2000x24" ./build/release/bench/table_draw_bench
//
// Budget: 1.25 times what the plain table (before its cabinet and metal coins) took on the same
// machine, so decoration may cost a quarter more at most. Software GL on a shared machine is noisy
// (wall time varied by a factor of two between runs), so compare several runs, and the main
// thread's CPU time (the frame build and the GL calls) alongside.
//   BM_TableDrawStill      the same frame drawn again (no physics step in between);
//   BM_TableDrawAfterStep  one physics step (not timed) before each frame, so every coin the step
//                          moved is packed and drawn at its new pose.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/render_frame.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace {

constexpr int kSettleSteps = 50;

struct DrawnTable {
    DrawnTable(int coins, glm::ivec2 size) {
        eng::SdlWindowOptions options;
        options.size = size;
        options.vsync = false;
        window = eng::CreateSdlWindow(options, &error);
        if (!window) return;
        eng::EngineConfig config;
        config.seed = 11;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.renderer = &window->GetRenderer();
        engine = std::make_unique<eng::Engine>(config);
        game::RegisterScenes(*engine, session);
        game::MainGameOptions mainGame;
        mainGame.initialCoins = coins;
        mainGame.grantStarterPayout = false;
        mainGame.synthesizeSounds = false;
        engine->RegisterScene(game::MAIN_GAME_SCENE,
                              [this, mainGame](eng::Scene& s) { game::BuildMainGameScene(s, session, mainGame); });
        engine->LoadScene(game::MAIN_GAME_SCENE);
        for (int i = 0; i < kSettleSteps; ++i) engine->Frame(static_cast<float>(eng::Clock::kStepD));
        engine->Input().screenSize = glm::vec2(size);
        Draw();  // the first frame uploads what the scene made; not a typical frame
    }
    ~DrawnTable() { engine.reset(); }

    void Draw() {
        engine->BuildFrame(frame);
        window->GetRenderer().Draw(frame);
        window->Present();  // waits for the software rasteriser to finish the frame
    }

    game::GameSession session;  // outlives the engine
    std::string error;
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Engine> engine;
    eng::render::RenderFrame frame;
};

void BM_TableDrawStill(benchmark::State& state) {
    DrawnTable table(static_cast<int>(state.range(0)), {1080, 1920});
    if (!table.window) {
        state.SkipWithError(("no display (run under xvfb-run): " + table.error).c_str());
        return;
    }
    for (auto _ : state) table.Draw();
}
BENCHMARK(BM_TableDrawStill)->Arg(800)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TableDrawAfterStep(benchmark::State& state) {
    DrawnTable table(static_cast<int>(state.range(0)), {1080, 1920});
    if (!table.window) {
        state.SkipWithError(("no display (run under xvfb-run): " + table.error).c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        table.engine->Frame(static_cast<float>(eng::Clock::kStepD));
        state.ResumeTiming();
        table.Draw();
    }
}
BENCHMARK(BM_TableDrawAfterStep)->Arg(800)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
