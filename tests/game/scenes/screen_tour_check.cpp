// Every screen a player meets, in a real window (Xvfb with Mesa's software GL), in both languages:
// the title, the pusher at rest, a win, a fever, each lottery machine at work, the jackpot, each
// smart ball table (one with a pocket paying) and every card of the guide. Each picture is written
// (screens/<lang>_<screen>.png, next to the binary, and a half-size copy in screens/small/ for the
// docs); every caption on screen must be drawn whole, with no glyph missing from the fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/png.hpp"
#include "engine/assets/text.hpp"
#include "engine/engine.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/assets/art_style.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/frontend/first_run_guide.hpp"
#include "game/frontend/guide_desc.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/scenes/slot_machine_objects.hpp"
#include "game/scenes/smart_ball_scene.hpp"
#include "game/smartball/pocket_type.hpp"
#include "game/smartball/sm_trigger.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/smartball/table_library.hpp"
#include "game/state/game_session.hpp"
#include "game/state/scene_names.hpp"
#include "support/game_window.hpp"

namespace {

class ScreenTour : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(test::OpenGameWindow(11, window, fonts, engine, error)) << error;
        session.settings.language = GetParam();
        session.state.wallet.Set(1234, game::BalanceReason::Grant);
        session.state.globals.bet = 2;
        game::RegisterScenes(*engine, session);
        std::filesystem::create_directories("screens/small");
    }
    void TearDown() override {
        engine.reset();
        fonts.reset();
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f); i < n; ++i) engine->Frame(1.0f / 60.0f);
    }
    eng::GameObject& Find(const std::string& name) {
        eng::GameObject* o = engine->CurrentScene()->Find(name);
        if (!o) throw std::runtime_error("no " + name + " in " + engine->CurrentScene()->Name());
        return *o;
    }
    void Load(const std::string& scene) {
        engine->LoadScene(scene);
        Run(1.0f);
    }

    // Draws the frame, writes it at full and half size, and checks the captions on screen.
    void Shoot(const std::string& screen) {
        eng::render::RenderFrame frame;
        engine->BuildFrame(frame);
        window->GetRenderer().Draw(frame);
        const eng::render::ImageData image = window->GetRenderer().ReadPixels();
        const std::string name = std::string(GetParam()) + "_" + screen + ".png";
        EXPECT_TRUE(eng::assets::WritePngFile("screens/" + name, image, 9));
        EXPECT_TRUE(eng::assets::WritePngFile("screens/small/" + name, HalfSize(image), 9));
        ++shots;
        ExpectCaptionsWhole(screen);
    }

    // Every caption showing now has all its glyphs in the fonts it is drawn with.
    void ExpectCaptionsWhole(const std::string& screen) {
        std::vector<const eng::ui::UiText*> showing;
        engine->CurrentScene()->ForEachObject([&showing](const eng::GameObject& o) {
            const auto* text = o.GetComponent<eng::ui::UiText>();
            if (text && text->visible && !text->text.empty() && o.ActiveInHierarchy()) showing.push_back(text);
        });
        int captions = 0;
        for (const eng::ui::UiText* text : showing) {
            eng::assets::TextStyle style = text->Style();
            if (style.fonts.empty()) style.fonts = {fonts->latin.get(), fonts->japanese.get()};
            style.size = 16.0f;  // what is missing does not depend on the size
            const eng::assets::TextRaster raster = eng::assets::RasterizeText(style, text->text);
            EXPECT_EQ(raster.missingCount, 0) << screen << ": \"" << text->text << "\" on " << text->Object().Name();
            EXPECT_GT(raster.glyphCount, 0) << screen << ": \"" << text->text << "\"";
            ++captions;
        }
        captionsSeen += captions;
    }

    static eng::render::ImageData HalfSize(const eng::render::ImageData& in) {
        eng::render::ImageData out;
        out.width = in.width / 2;
        out.height = in.height / 2;
        out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            sum += in.pixels[((static_cast<size_t>(y) * 2 + dy) * static_cast<size_t>(in.width) + x * 2 + dx) * 4 + c];
                    out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + x) * 4 + c] = static_cast<uint8_t>(sum / 4);
                }
        return out;
    }

    game::GameSession session;  // outlives the engine
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<game::assets::ArtFonts> fonts;
    std::unique_ptr<eng::Engine> engine;
    int shots = 0;
    int captionsSeen = 0;
};

TEST_P(ScreenTour, EveryScreenAndStateReadsWhole) {
    Load(game::TITLE_SCENE);
    Shoot("title");

    Load(game::MAIN_GAME_SCENE);
    Run(2.0f);
    Shoot("pusher");
    EXPECT_TRUE(Find("JackpotCaption").GetComponent<eng::ui::UiText>()->visible);

    // A win: coins into the pocket and a slot win owed, each showing its amount.
    game::Globals& globals = session.state.globals;
    session.state.wallet.Credit(3, game::BalanceReason::WinPocket);
    globals.AddWin(game::Globals::COIN_1_SILVER, 40);
    Run(0.3f);
    Shoot("win");
    EXPECT_TRUE(Find("CoinPopup").GetComponent<eng::ui::UiText>()->visible);
    EXPECT_EQ(Find("WinPopup").GetComponent<eng::ui::UiText>()->text, "+40");

    // A fever, as a draw starts it.
    Find(game::SLOT_MANAGER_OBJECT).GetComponent<game::SlotManager>()->ChangeFeverCount();
    Run(1.5f);
    Shoot("fever");
    EXPECT_EQ(globals.slotMode(), game::Globals::SLOT_MODE_FEVER);

    // Each lottery machine at work, on a table of its own (a lottery holds the next back).
    const std::pair<game::LotteryKind, const char*> lotteries[] = {
        {game::LotteryKind::BINGO_CHANCE, "lottery_bingo"},
        {game::LotteryKind::SQUARE_JPC, "lottery_square"},
        {game::LotteryKind::BIG_JPC, "lottery_big"},
    };
    for (const auto& [kind, screen] : lotteries) {
        while (globals.GetLottary() != game::LotteryKind::NONE) globals.DeleteLottary();
        globals.setSlotMode(game::Globals::SLOT_MODE_NORMAL);
        Load(game::MAIN_GAME_SCENE);
        globals.AddLottary(kind);
        for (int i = 0; i < 20 * 4 && session.state.lottery.onStage != kind; ++i) Run(0.25f);
        ASSERT_EQ(session.state.lottery.onStage, kind) << screen;
        Run(4.0f);
        Shoot(screen);
    }

    // The jackpot, as a lottery announces it.
    while (globals.GetLottary() != game::LotteryKind::NONE) globals.DeleteLottary();
    Load(game::MAIN_GAME_SCENE);
    session.state.jackpot.jackpotType = 1;
    session.state.jackpot.jackpotNum = 2500;
    globals.AddWin(game::Globals::COIN_1_SILVER, 2500);
    for (int i = 0; i < 40 && !session.state.jackpot.isJackpot; ++i) Run(0.25f);
    ASSERT_TRUE(session.state.jackpot.isJackpot);
    Run(2.5f);
    Shoot("jackpot");

    // The guide, card by card, reopened from the menu's place for it.
    Load(game::MAIN_GAME_SCENE);
    game::FirstRunGuide* guide = game::FindGuide(Find(game::FirstRunGuide::OBJECT_NAME));
    ASSERT_NE(guide, nullptr);
    guide->Open();
    const int cards = static_cast<int>(guide->cards.size());
    EXPECT_GE(cards, 3);
    EXPECT_LE(cards, 4);
    for (int card = 0; card < cards; ++card) {
        engine->Frame(1.0f / 60.0f);
        Shoot("guide" + std::to_string(card + 1));
        guide->Next();
    }
    EXPECT_FALSE(guide->IsOpen());

    // Every smart ball table; on the first a pocket pays.
    for (int n = 1; n <= game::smartball::TableCount(); ++n) {
        Load(game::SmartBallSceneName(n));
        if (n == 1) {
            game::Sm_Trigger* pocket = nullptr;
            engine->CurrentScene()->ForEachObject([&pocket](const eng::GameObject& o) {
                game::Sm_Trigger* t = o.GetComponent<game::Sm_Trigger>();
                if (t && !pocket && game::PocketPays(t->pocketType) > 0) pocket = t;
            });
            ASSERT_NE(pocket, nullptr);
            ASSERT_TRUE(pocket->onWin);
            pocket->onWin(5);
            engine->Frame(1.0f / 60.0f);
        }
        Shoot("smartball" + std::to_string(n));
    }
    EXPECT_GT(captionsSeen, shots * 2) << "the screens carry their captions";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenTour, ::testing::Values("en", "ja"));

}  // namespace
