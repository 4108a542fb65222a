// Both slide-in menus: the pictures by language, loyal mode, the slide, the volumes, the movie
// button and the way back to the title with its save.
#include "game/frontend/menu.hpp"

#include <string>
#include <vector>

#include "engine/render/null_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_slider.hpp"
#include "game/ads/admob_reword.hpp"
#include "game/ads/scripted_advert.hpp"
#include "game/assets/scene_art.hpp"
#include "game/frontend/menu_desc.hpp"
#include "game/frontend/menu_slide.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/media/frontend_fixture.hpp"
#include "game/media/scene_context.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/scene_saves.hpp"
#include "support/ui_tap.hpp"

namespace game::testing {
namespace {

// Loads each slide-in menu in a headless engine and checks what its buttons and sliders do to the
// session, the pictures and the current scene. A test sets the session first, then calls a loader,
// which builds the menu from that session and points the scene's saves at counters. It then taps a
// button or calls its handler, runs steps so that slides and sequences move on, and reads back the
// result. The session and the counters carry over between scene loads within a test.
struct CountingSaves : SceneSaves {
    int coin = 0, all = 0;
    void SaveCoin() override { ++coin; }
    void SaveAll(bool) override { ++all; }
};

class MenuTest : public FrontendTest {
protected:
    // Builds the engine here, with no call to the base SetUp, because the renderer has to be in
    // the config the engine is constructed from.
    void SetUp() override {
        // A renderer that hands out texture ids, so pictures can be told apart.
        eng::EngineConfig config;
        config.seed = 1;
        config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
        config.audio = &audio;
        config.renderer = &renderer;
        engine = std::make_unique<eng::Engine>(std::move(config));
        session.adverts = &adverts;
        engine->RegisterScene(TITLE_SCENE, [this](eng::Scene& s) { InstallGameContext(s, session); });
    }
    Menu& LoadPusherMenu() {
        // The builder reads the settings when the scene is built, so a test changes the language
        // or the address first and then calls this again for a fresh menu.
        Register("Pusher", [this](eng::Scene& s) {
            machine::BuildMachine(s, PusherMenuDesc(session.settings));
            Context().sceneSaves = &saves;
        });
        engine->LoadScene("Pusher");
        RunSteps(2);
        return *engine->CurrentScene()->Find(MENU_PANEL)->GetComponent<Menu>();
    }
    Menu2& LoadSmartBallMenu() {
        Register("Table", [this](eng::Scene& s) {
            machine::BuildMachine(s, SmartBallMenuDesc(false));
            Context().sceneSaves = &saves;
        });
        engine->LoadScene("Table");
        RunSteps(1);
        return *engine->CurrentScene()->Find(MENU_PANEL)->GetComponent<Menu2>();
    }
    eng::render::TextureId Picture(const char* object) {
        return engine->CurrentScene()->Find(object)->GetComponent<eng::ui::UiImage>()->texture;
    }
    eng::render::TextureId Painted(assets::ImageKey key) { return scenes::SharedImage(*engine, key).texture; }
    float PanelX() { return engine->CurrentScene()->Find(MENU_PANEL)->GetComponent<eng::ui::UiRect>()->anchoredPosition.x; }

    eng::render::NullRenderer renderer;  // before the engine: outlives it
    ads::ScriptedAdvertProvider adverts;
    CountingSaves saves;
};

using assets::Key;
using assets::MenuImage;

TEST_F(MenuTest, EveryPictureFollowsThePlayersLanguage) {
    const std::pair<const char*, MenuImage> pictures[] = {
        {"MovieButton", MenuImage::MovieButton}, {"LoyalButton", MenuImage::LoyalButton}, {"MusicLabel", MenuImage::MusicLabel},
        {"SoundLabel", MenuImage::SoundLabel},   {"PrivacyButton", MenuImage::PrivacyButton}, {"BackToTitle", MenuImage::BackToTitle},
        {"MenuHeader", MenuImage::MenuHeader},   {"GuideButton", MenuImage::GuideButton}};
    for (const char* language : {"en", "ja"}) {
        session.settings.language = language;
        LoadPusherMenu();
        const bool ja = std::string(language) == "ja";
        for (const auto& [object, image] : pictures) {
            EXPECT_EQ(Picture(object), Painted(Key(image, ja))) << language << " " << object;
            // Without this, two languages sharing one texture would let the check above pass
            // whatever the language.
            EXPECT_NE(Painted(Key(image, true)), Painted(Key(image, false))) << object;
        }
    }
}

TEST_F(MenuTest, ThePrivacyButtonShowsOnlyWhenTheBuildHasTheAddress) {
    for (const char* address : {"", "https://example.org/privacy"}) {
        session.settings.privacyUrl = address;
        LoadPusherMenu();
        // The first character decides: it is the terminating zero for the empty address, so hidden
        // is expected, and 'h' for the other, so shown.
        EXPECT_EQ(engine->CurrentScene()->Find("PrivacyButton")->ActiveInHierarchy(), *address != 0) << address;
        // The guide's way back is there either way.
        EXPECT_TRUE(engine->CurrentScene()->Find("GuideButton")->ActiveSelf());
    }
}

TEST_F(MenuTest, LoyalModeArmsTheSevenAndStaysGreyWhileItOrTheSpecialModeLasts) {
    std::vector<std::string> lines;
    session.events.OpenSink([&lines](const std::string& line) { lines.push_back(line); });
    Menu& menu = LoadPusherMenu();
    eng::ui::UiButton& button = *menu.loyalButton;
    EXPECT_TRUE(button.interactable);
    menu.OnLoyalMode();
    EXPECT_TRUE(session.state.globals.forceSeven);
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(Picture("LoyalButton"), Painted(Key(MenuImage::LoyalArmed, false)));
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("loyal.armed") != std::string::npos; }),
              lines.end());

    // The draw takes the seven and the special mode runs: still grey at the next slide.
    session.state.globals.forceSeven = false;
    // With the seven already cleared, only the special mode can keep the button grey here.
    session.state.globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
    menu.ClickMenu();
    RunSteps(1);
    EXPECT_FALSE(button.interactable);
    // Once it is over, the next slide offers it again.
    session.state.globals.setSlotMode(Globals::SLOT_MODE_NORMAL);
    // The earlier click opened the panel and this one closes it, so the button's state has to be
    // refreshed on a slide in either direction.
    menu.ClickMenu();
    RunSteps(1);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(Picture("LoyalButton"), Painted(Key(MenuImage::LoyalButton, false)));
}

TEST_F(MenuTest, ThePanelSlidesInTwentyStepsAndReversesFromWhereItIs) {
    Menu& menu = LoadPusherMenu();
    EXPECT_FLOAT_EQ(PanelX(), MenuPanelPlaces::CLOSED_X);
    test::Tap(*engine, *engine->CurrentScene()->Find(MENU_BUTTON));
    EXPECT_TRUE(menu.isOpen);
    RunSteps(20);
    // The twentieth step is at t = 0.95: 0.0125 % of the way short.
    const float travel = MenuPanelPlaces::OPEN_X - MenuPanelPlaces::CLOSED_X;
    // The share still to go is (1 - 0.95) cubed, 0.05 * 0.05 * 0.05 = 0.000125, as an ease-out
    // cubic leaves it. The first step is at t = 0 and each one adds 0.05, which is why twenty
    // steps stop at 0.95 and not at 1.
    EXPECT_NEAR(PanelX(), MenuPanelPlaces::OPEN_X - travel * 0.000125f, 0.01f);

    menu.ClickMenu();
    RunSteps(5);
    const float midway = PanelX();
    EXPECT_GT(midway, MenuPanelPlaces::OPEN_X);
    menu.ClickMenu();  // opening again while it closes: from where it is, back toward open
    RunSteps(1);
    // A slide that began again from the closed end would stand at CLOSED_X on its first step, t =
    // 0. A smaller x shows that it set out from midway.
    EXPECT_LT(PanelX(), MenuPanelPlaces::CLOSED_X);
    EXPECT_TRUE(menu.isOpen);
}

TEST_F(MenuTest, OpeningShowsTheStoredVolumesAndOnlyThePusherMenuTurnsTheMusic) {
    // The two volumes differ, so sliders wired to each other's setting would fail the checks
    // below.
    session.state.globals.bgmVolume = 0.25f;
    session.state.globals.seVolume = 0.75f;
    Menu& menu = LoadPusherMenu();
    menu.ClickMenu();
    RunSteps(1);
    EXPECT_FLOAT_EQ(menu.bgmSlider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(menu.seSlider->Value(), 0.75f);
    menu.bgmSlider->SetValue(0.5f);
    menu.seSlider->SetValue(0.125f);
    EXPECT_FLOAT_EQ(session.state.globals.bgmVolume, 0.5f);
    EXPECT_FLOAT_EQ(session.state.globals.seVolume, 0.125f);

    // The second menu is built in another scene yet opens at 0.5, the value the first one's slider
    // wrote: the volume lives in the session, not in a menu.
    Menu2& small = LoadSmartBallMenu();
    small.ClickMenu();
    RunSteps(1);
    EXPECT_FLOAT_EQ(small.bgmSlider->Value(), 0.5f);
    small.bgmSlider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(session.state.globals.bgmVolume, 0.9f);
}

TEST_F(MenuTest, BackToTheTitleSavesAllFromThePusherAndTheBalanceFromATable) {
    LoadPusherMenu();
    test::Tap(*engine, *engine->CurrentScene()->Find("BackToTitle"));
    EXPECT_EQ(engine->CurrentScene()->Name(), TITLE_SCENE);
    EXPECT_EQ(saves.all, 1);
    EXPECT_EQ(saves.coin, 0);

    // The counters are not reset between the two trips, so a full-save count still at 1 afterwards
    // shows that the table saved the balance alone.
    LoadSmartBallMenu();
    test::Tap(*engine, *engine->CurrentScene()->Find("BackToTitle"));
    EXPECT_EQ(engine->CurrentScene()->Name(), TITLE_SCENE);
    EXPECT_EQ(saves.all, 1);
    EXPECT_EQ(saves.coin, 1);
}

TEST_F(MenuTest, AFailedAdvertRequestShowsNoVideoAndPressingAgainStartsAfresh) {
    adverts.script.load = ads::ScriptedAdvertProvider::LoadOutcome::Pending;
    Menu& menu = LoadPusherMenu();
    const int loads = adverts.LoadsRequested();
    menu.OnMoveAd();
    RunSteps(1);
    EXPECT_EQ(Picture("MovieButton"), Painted(Key(MenuImage::MovieUnavailable, false)));
    EXPECT_EQ(adverts.LoadsRequested(), loads + 1) << "a new load was started";
    // The handle is finished although the load is still pending: the press does not go on waiting
    // for the advert.
    EXPECT_TRUE(menu.adCol.IsDone());

    // Twice in a row: the first watch is stopped, a second one starts.
    adverts.script.stillLoadedAfterClose = true;
    adverts.FinishLoading(true);
    menu.OnMoveAd();
    // Keeps a copy of the handle, because the next press puts a new sequence in menu.adCol and the
    // first could no longer be asked whether it stopped.
    const eng::SequenceHandle watching = menu.adCol;
    menu.OnMoveAd();
    EXPECT_TRUE(watching.IsDone());
    EXPECT_FALSE(menu.adCol.IsDone());
    EXPECT_EQ(adverts.Shown(), 2);
}

}  // namespace
}  // namespace game::testing
