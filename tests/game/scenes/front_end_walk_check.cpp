// The front end walked with scripted touches in a real window (run under Xvfb with Mesa's
// software GL), in both languages: the title, the pusher with its menu open, the house advert,
// back to the title, a smart ball table (a stand-in with the real Menu2) with its menu open, and
// back again. The pictures are written next to the test binary (front_<screen>_<lang>.png) for a
// person to look at; the checks look for what each screen must show.
#include <gtest/gtest.h>

#include "engine/assets/png.hpp"
#include "engine/engine.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/ads/house_advert.hpp"
#include "game/assets/art_style.hpp"
#include "game/frontend/menu.hpp"
#include "game/frontend/menu_desc.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_context.hpp"
#include "game/state/game_session.hpp"
#include "game/state/scene_names.hpp"
#include "support/game_window.hpp"
#include "support/ui_tap.hpp"

namespace {

class FrontEndWalk : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(test::OpenGameWindow(5, window, fonts, engine, error)) << error;
        session.settings.language = GetParam();
        game::RegisterScenes(*engine, session);
        // The first smart ball table, as far as its menu goes.
        game::GameSession* shared = &session;
        engine->RegisterScene(game::SmartBallSceneName(1), [shared](eng::Scene& s) {
            game::InstallGameContext(s, *shared);
            game::BuildSmartBallMenu(s);
        });
        engine->LoadScene(game::TITLE_SCENE);
    }
    void TearDown() override {
        engine.reset();
        fonts.reset();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60.0f);
    }
    eng::GameObject& Find(const std::string& name) {
        eng::GameObject* o = engine->CurrentScene()->Find(name);
        if (!o) throw std::runtime_error("no " + name + " in " + engine->CurrentScene()->Name());
        return *o;
    }
    void Tap(const std::string& name) { test::Tap(*engine, Find(name)); }
    eng::GameObject& PlayOf(int entry) { return *Find("Game" + std::to_string(entry)).FindChild("Play"); }

    // Draws the frame, keeps the picture and writes it; returns the share of pixels that are
    // not the same colour as the one in the corner, a rough "something is drawn" measure.
    void Shoot(const std::string& screen) {
        eng::render::RenderFrame frame;
        engine->BuildFrame(frame);
        window->GetRenderer().Draw(frame);
        image = window->GetRenderer().ReadPixels();
        eng::assets::WritePngFile("front_" + screen + "_" + GetParam() + ".png", image);
    }
    // Mean brightness of a window rectangle (origin bottom-left).
    double Brightness(int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t row = static_cast<size_t>(image.height - 1 - y);
                const uint8_t* p = &image.pixels[(row * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        return n ? sum / n : 0.0;
    }

    game::GameSession session;  // outlives the engine
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<game::assets::ArtFonts> fonts;
    std::unique_ptr<eng::Engine> engine;
    eng::render::ImageData image;
};

TEST_P(FrontEndWalk, TitlePusherMenuAdvertTableAndBack) {
    Run(10);
    Shoot("title");
    ASSERT_EQ(image.width, 540);
    EXPECT_GT(Brightness(100, 500, 440, 560), 40.0) << "the game list is drawn";

    // The pusher, left in the middle of a jackpot effect and a draw last time: it starts playable.
    session.state.jackpot.isJackpot = true;
    session.state.slot.isSlot = true;
    session.state.globals.canWinCoin = false;
    test::Tap(*engine, PlayOf(0));
    ASSERT_EQ(engine->CurrentScene()->Name(), game::MAIN_GAME_SCENE);
    Run(3);
    EXPECT_FALSE(session.state.jackpot.isJackpot);
    EXPECT_FALSE(session.state.slot.isSlot);
    EXPECT_TRUE(session.state.globals.canWinCoin);

    Tap(game::MENU_BUTTON);
    Run(30);
    game::Menu& menu = *Find(game::MENU_PANEL).GetComponent<game::Menu>();
    EXPECT_TRUE(menu.isOpen);
    Shoot("menu");
    // The open panel covers the right half of the screen from about x = 283.
    EXPECT_GT(Brightness(300, 200, 530, 760), 30.0);

    // The house advert, watched to the end and closed: a forced fever is armed.
    Tap("MovieButton");
    Run(60 * 3);
    Shoot("advert");
    Run(static_cast<int>(60 * game::ads::HouseAdvertProvider::CLIP_SECONDS));
    EXPECT_TRUE(session.state.globals.forceFever);
    Tap(game::ads::HouseAdvertProvider::CLOSE_OBJECT);
    Run(2);

    Tap("BackToTitle");
    ASSERT_EQ(engine->CurrentScene()->Name(), game::TITLE_SCENE);
    Run(3);
    test::Tap(*engine, PlayOf(1));
    ASSERT_EQ(engine->CurrentScene()->Name(), game::SmartBallSceneName(1));
    Tap(game::MENU_BUTTON);
    Run(30);
    EXPECT_TRUE(Find(game::MENU_PANEL).GetComponent<game::Menu2>()->isOpen);
    Shoot("menu2");
    EXPECT_GT(Brightness(300, 200, 530, 760), 30.0);
    Tap("BackToTitle");
    EXPECT_EQ(engine->CurrentScene()->Name(), game::TITLE_SCENE);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FrontEndWalk, ::testing::Values("en", "ja"));

}  // namespace
