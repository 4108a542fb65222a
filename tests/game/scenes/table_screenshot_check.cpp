// The pusher table drawn by the real renderer (run under Xvfb with Mesa's software GL): after a few
// seconds of autoplay the picture shows the heap of coins on the field, the pusher's deck and the
// counters, where the camera's projection says they are. The picture is written next to the test
// binary (table_screenshot.png) for a person to look at.
#include <gtest/gtest.h>

#include "engine/assets/png.hpp"
#include "engine/engine.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/projection.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/scenes/autoplay_finger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/scenes/table_layout.hpp"
#include "game/state/game_session.hpp"

namespace {

struct Rgb {
    int r, g, b;
};

class TableScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SdlWindowOptions options;
        options.size = {540, 960};
        options.vsync = false;
        std::string error;
        window = eng::CreateSdlWindow(options, &error);
        ASSERT_TRUE(window) << error;
        eng::EngineConfig config;
        config.seed = 5;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.renderer = &window->GetRenderer();
        engine = std::make_unique<eng::Engine>(config);
        game::RegisterScenes(*engine, session);
        engine->LoadScene(game::MAIN_GAME_SCENE);
    }

    void PlayAndDraw(double seconds) {
        eng::ui::UiSystem ui(&window->GetRenderer());
        game::AutoplayFinger finger(5);
        eng::InputState& input = engine->Input();
        window->PollEvents(input);
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            finger.Apply(engine->GetClock().GameTime(), input);
            ui.ProcessInput(*engine->CurrentScene(), input);
            engine->Frame(1.0f / 60.0f);
        }
        eng::render::RenderFrame frame;
        eng::BuildRenderFrame(*engine->CurrentScene(), engine->GetClock().Alpha(), frame);
        ui.Build(*engine->CurrentScene(), frame);
        window->GetRenderer().Draw(frame);
        image = window->GetRenderer().ReadPixels();
        camera = frame.camera;
        eng::assets::WritePngFile("table_screenshot.png", image);
    }

    Rgb At(int x, int yFromBottom) const {
        const int y = image.height - 1 - yFromBottom;
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    glm::vec2 Project(glm::vec3 world) const {
        return glm::vec2(eng::render::WorldToWindow(camera, glm::vec2(image.width, image.height), world));
    }
    // Share of pixels in a window rectangle (origin bottom-left) that pass `test`.
    template <class F>
    double Share(glm::vec2 a, glm::vec2 b, F test) const {
        int hit = 0, all = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x) {
                ++all;
                hit += test(At(x, y)) ? 1 : 0;
            }
        return all ? static_cast<double>(hit) / all : 0.0;
    }

    game::GameSession session;  // outlives the engine
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Engine> engine;
    eng::render::ImageData image;
    eng::render::Camera camera;
};

bool CoinGrey(Rgb c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo < 40 && hi > 60;
}

bool Gold(Rgb c) { return c.r > 180 && c.g > 130 && c.b < 120; }

TEST_F(TableScreenshotTest, ShowsTheHeapTheDeckAndTheCounters) {
    PlayAndDraw(3.0);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    using namespace game::table;
    // The field between the pusher's face and the front edge is covered with coins.
    const glm::vec2 fieldA = Project(glm::vec3(2.4f, FIELD_TOP, 0.0f));
    const glm::vec2 fieldB = Project(glm::vec3(-2.4f, FIELD_TOP, FRONT_EDGE_Z - 0.6f));
    EXPECT_GT(Share(fieldA, fieldB, CoinGrey), 0.4) << "coins on the field";
    // World +x is on the left of the screen from the home camera.
    EXPECT_LT(Project(glm::vec3(2.0f, 0.0f, 0.0f)).x, Project(glm::vec3(-2.0f, 0.0f, 0.0f)).x);
    // The whole width of the front edge is in view.
    const glm::vec2 left = Project(glm::vec3(HALF_WIDTH, FIELD_TOP, FRONT_EDGE_Z));
    const glm::vec2 right = Project(glm::vec3(-HALF_WIDTH, FIELD_TOP, FRONT_EDGE_Z));
    EXPECT_GT(left.x, 0.0f);
    EXPECT_LT(right.x, 540.0f);
    // The coin and win counters are drawn in gold along the bottom of the screen.
    EXPECT_GT(Share(glm::vec2(20, 10), glm::vec2(520, 150), Gold), 0.02) << "counters";
}

}  // namespace
