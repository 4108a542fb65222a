// The pusher table drawn by the real renderer (run under Xvfb with Mesa's software GL) at the three
// shapes it is played in: portrait 1080 x 1920, a phone's 540 x 960 and landscape 1920 x 1080.
// After a few seconds of autoplay each picture must show the heap of coins on the field where the
// camera's projection puts it, coins that are lit metal rather than one flat colour, the cabinet's
// lamps, and the two captioned counters in their panels. Each picture is written next to the test
// binary (table_screenshot_WxH.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/png.hpp"
#include "engine/engine.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/projection.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/assets/art_style.hpp"
#include "game/pusher/table_layout.hpp"
#include "game/runs/autoplay_finger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"

namespace {

struct Rgb {
    int r, g, b;
};

int Luma(Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

class TableScreenshotTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        const glm::ivec2 size = GetParam();
        eng::SdlWindowOptions options;
        options.size = size;
        options.vsync = false;
        // The picture is read back from GL, which needs no one to see it. Where the
        // virtual X server cannot be reached, off screen does as well as a window.
        options.offscreenWithoutDisplay = true;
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
        engine->Input().screenSize = glm::vec2(size);
    }

    void PlayAndDraw(double seconds) {
        eng::ui::UiSystem ui(&window->GetRenderer());
        ui.SetDefaultFonts({fonts.latin.get(), fonts.japanese.get()});  // as the desktop host does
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
        const glm::ivec2 size = GetParam();
        eng::assets::WritePngFile("table_screenshot_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png",
                                  image);
    }

    Rgb At(int x, int yFromBottom) const {
        x = std::clamp(x, 0, image.width - 1);
        const int y = std::clamp(image.height - 1 - yFromBottom, 0, image.height - 1);
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    glm::vec2 Project(glm::vec3 world) const {
        return glm::vec2(eng::render::WorldToWindow(camera, glm::vec2(image.width, image.height), world));
    }
    // A canvas rectangle (centre, size) in window pixels, origin bottom-left.
    std::pair<glm::vec2, glm::vec2> CanvasRect(glm::vec2 center, glm::vec2 size) const {
        const auto mapping = eng::ui::CanvasMapping::Fit(glm::vec2(image.width, image.height));
        return {mapping.CanvasToWindow(center - size * 0.5f), mapping.CanvasToWindow(center + size * 0.5f)};
    }
    template <class F>
    void Each(glm::vec2 a, glm::vec2 b, F f) const {
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x) f(At(x, y));
    }
    // Share of pixels in a window rectangle (origin bottom-left) that pass `test`.
    template <class F>
    double Share(glm::vec2 a, glm::vec2 b, F test) const {
        int hit = 0, all = 0;
        Each(a, b, [&](Rgb c) {
            ++all;
            hit += test(c) ? 1 : 0;
        });
        return all ? static_cast<double>(hit) / all : 0.0;
    }
    // Spread of brightness in a rectangle: lit metal has highlights and shade, a flat paint has none.
    double LumaSpread(glm::vec2 a, glm::vec2 b) const {
        double sum = 0.0, squares = 0.0;
        int n = 0;
        Each(a, b, [&](Rgb c) {
            const double l = Luma(c);
            sum += l;
            squares += l * l;
            ++n;
        });
        if (n == 0) return 0.0;
        const double mean = sum / n;
        return std::sqrt(std::max(squares / n - mean * mean, 0.0));
    }
    // The canvas centre of a screen part of the scene.
    glm::vec2 ScreenCentre(const char* name) const {
        const eng::GameObject* o = engine->CurrentScene()->Find(name);
        EXPECT_TRUE(o) << name;
        const auto* rect = o ? o->GetComponent<eng::ui::UiRect>() : nullptr;
        EXPECT_TRUE(rect) << name;
        return rect ? glm::vec2(rect->anchorMin.x * 1080.0f, rect->anchorMin.y * 1920.0f) + rect->anchoredPosition
                    : glm::vec2(0.0f);
    }

    game::GameSession session;  // outlives the engine
    game::assets::ArtFonts fonts = game::assets::ArtFonts::Load();
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Engine> engine;
    eng::render::ImageData image;
    eng::render::Camera camera;
};

bool CoinMetal(Rgb c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo < 45 && hi > 70;
}

bool Gold(Rgb c) { return c.r > 180 && c.g > 130 && c.b < 120; }
bool Light(Rgb c) { return Luma(c) > 170; }

TEST_P(TableScreenshotTest, ShowsTheHeapTheCabinetAndTheCounters) {
    PlayAndDraw(3.0);
    const glm::ivec2 size = GetParam();
    ASSERT_EQ(image.width, size.x);
    ASSERT_EQ(image.height, size.y);
    using namespace game::table;
    // The field between the pusher's face and the front edge is covered with coins...
    const glm::vec2 fieldA = Project(glm::vec3(2.4f, FIELD_TOP, 0.0f));
    const glm::vec2 fieldB = Project(glm::vec3(-2.4f, FIELD_TOP, FRONT_EDGE_Z - 0.6f));
    EXPECT_GT(Share(fieldA, fieldB, CoinMetal), 0.4) << "coins on the field";
    // ... that are lit metal: highlights, shade and relief, not one flat colour.
    EXPECT_GT(LumaSpread(fieldA, fieldB), 18.0) << "coins shaded like metal";
    EXPECT_GT(Share(fieldA, fieldB, Light), 0.05) << "highlights on the coins";
    // World +x is on the left of the screen from the home camera, and the whole front edge shows.
    EXPECT_LT(Project(glm::vec3(2.0f, 0.0f, 0.0f)).x, Project(glm::vec3(-2.0f, 0.0f, 0.0f)).x);
    EXPECT_GT(Project(glm::vec3(HALF_WIDTH, FIELD_TOP, FRONT_EDGE_Z)).x, 0.0f);
    EXPECT_LT(Project(glm::vec3(-HALF_WIDTH, FIELD_TOP, FRONT_EDGE_Z)).x, static_cast<float>(size.x));
    // The table fills the middle of the picture: little of it is the empty background.
    const glm::vec3 bg = glm::vec3(camera.clearColor) * 255.0f;
    auto background = [bg](Rgb c) {
        return std::abs(c.r - bg.r) < 5 && std::abs(c.g - bg.g) < 5 && std::abs(c.b - bg.b) < 5;
    };
    const glm::vec2 tableA = Project(glm::vec3(HALF_WIDTH, SIDE_WALL_TOP, FRONT_EDGE_Z));
    const glm::vec2 tableB = Project(glm::vec3(-HALF_WIDTH, SIDE_WALL_TOP, BACK_WALL_FRONT_Z));
    EXPECT_LT(Share(tableA, tableB, background), 0.05) << "the table fills its region";
    // The cabinet's bulbs on the wall caps are lit.
    const float bulbScan = 0.03f * static_cast<float>(size.y);
    int litBulbs = 0;
    for (float z : {0.0f, -2.0f, 2.0f}) {
        const glm::vec2 p = Project(glm::vec3(HALF_WIDTH + 0.3f, SIDE_WALL_TOP + 0.16f, z));
        if (Share(p - glm::vec2(bulbScan), p + glm::vec2(bulbScan), Light) > 0.02) ++litBulbs;
    }
    EXPECT_GE(litBulbs, 2) << "lamps along the left wall";
    // Both counters sit in their panels with their captions and gold digits.
    for (const char* panel : {"CoinConsole", "WinConsole"}) {
        SCOPED_TRACE(panel);
        const auto [a, b] = CanvasRect(ScreenCentre(panel), glm::vec2(320.0f, 150.0f));
        EXPECT_LT(Share(a, b, background), 0.05) << "the panel is drawn";
        EXPECT_GT(Share(a, b, Gold), 0.02) << "the digits";
        const auto [ca, cb] = CanvasRect(ScreenCentre(panel) + glm::vec2(0.0f, 70.0f), glm::vec2(300.0f, 44.0f));
        EXPECT_GT(Share(ca, cb, Light), 0.05) << "the caption";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TableScreenshotTest,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(540, 960), glm::ivec2(1920, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
