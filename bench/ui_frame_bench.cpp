// CPU cost of the screen UI per frame in a scene shaped like the game's: 0 or 2,000 coin objects
// that are not UI (the UI finds its trees through the scene's list of rectangles, so the two should
// cost the same) and a UI of about 120 elements (panels, buttons, digit sprites, a slider). Measures
// the input pass and the draw-list pass separately.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_pointer_area.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_slider.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using namespace eng;

// Coins are root objects without a UiRect, laid out 40 to a row at 0.1 spacing: coin 85 lands at x
// 0.5, z 0.2. The UI part ignores `coins`, so both arguments get the same 117 elements: canvas,
// drop area, slider, 6 panels, 72 digits and 36 buttons.
void BuildScene(Scene& s, int coins) {
    for (int i = 0; i < coins; ++i) {
        GameObject& coin = s.CreateObject("Coin");
        coin.AddComponent<MeshRenderer>();
        coin.SetLocalPosition({static_cast<float>(i % 40) * 0.1f, 0.0f, static_cast<float>(i / 40) * 0.1f});
    }
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<ui::UiRect>().Stretch();
    GameObject& drop = s.CreateObject("Drop area", &canvas);
    drop.AddComponent<ui::UiRect>().Stretch();
    drop.AddComponent<ui::UiPointerArea>();
    // Panel centres run from -700 to 700 in steps of 280, less than the 300 height, so neighbours
    // overlap by 20 units.
    for (int p = 0; p < 6; ++p) {
        GameObject& panel = s.CreateObject("Panel", &canvas);
        panel.AddComponent<ui::UiRect>(glm::vec2(900, 300), glm::vec2(0, -700 + 280 * p));
        panel.AddComponent<ui::UiImage>();
        // The step equals the digit width of 60, so twelve digits sit edge to edge, from -330 to
        // 330.
        for (int d = 0; d < 12; ++d) {
            GameObject& digit = s.CreateObject("Digit", &panel);
            digit.AddComponent<ui::UiRect>(glm::vec2(60, 90), glm::vec2(-330 + 60 * d, 0));
            digit.AddComponent<ui::UiImage>(1);
        }
        for (int b = 0; b < 6; ++b) {
            GameObject& button = s.CreateObject("Button", &panel);
            button.AddComponent<ui::UiRect>(glm::vec2(120, 60), glm::vec2(-350 + 140 * b, -110));
            button.AddComponent<ui::UiImage>(2);
            button.AddComponent<ui::UiButton>();
        }
    }
    GameObject& slider = s.CreateObject("Slider", &canvas);
    slider.AddComponent<ui::UiRect>(glm::vec2(600, 40), glm::vec2(0, 900));
    slider.AddComponent<ui::UiImage>();
    slider.AddComponent<ui::UiSlider>(0.0f, 1.0f, 0.5f);
}

// Loads the scene in its constructor, so set-up stays outside the timed loops.
struct Fixture {
    explicit Fixture(int coins) {
        EngineConfig config;
        config.makeWorld = [] { return phys::CreateBulletWorld(); };
        engine = std::make_unique<Engine>(std::move(config));
        // `coins` is captured by value, so the registered builder does not depend on the
        // constructor's parameter staying alive.
        engine->RegisterScene("Bench", [coins](Scene& s) { BuildScene(s, coins); });
        engine->LoadScene("Bench");
        input.pointerPosition = {270.0f, 480.0f};
    }
    std::unique_ptr<Engine> engine;
    ui::UiSystem ui;
    InputState input;
};

void BM_UiProcessInput(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    // Taken once, which holds only while the loop loads no other scene.
    Scene& scene = *f.engine->CurrentScene();
    for (auto _ : state) {
        f.ui.ProcessInput(scene, f.input);
        benchmark::DoNotOptimize(f.ui.IsPointerOverUi());
    }
}
BENCHMARK(BM_UiProcessInput)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

// ProcessInput is not called here, so the elements are drawn in the state BuildScene left them.
void BM_UiBuild(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    Scene& scene = *f.engine->CurrentScene();
    // Kept across iterations so that storage the list retains after clear() can be reused instead
    // of allocated on each pass.
    render::RenderFrame frame;
    for (auto _ : state) {
        frame.ui.clear();
        f.ui.Build(scene, frame);
        benchmark::DoNotOptimize(frame.ui.data());
    }
    // Since the list is cleared before each Build, this is the last pass's count, not a total over
    // all iterations.
    state.counters["quads"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_UiBuild)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
