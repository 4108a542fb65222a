/*
 * Handles the presses and slider moves of the two slide-in menus: handlers write to the shared
 * globals, start the panel's slide or leave the scene. Each menu sits on the panel it moves and
 * keeps its own isOpen, which names the place the panel is heading for, not where it is. In Menu,
 * CheckLanguage also refreshes the loyal-mode button, so it runs at start, at each opening or
 * closing and after arming.
 */
#include "game/frontend/menu.hpp"

#include "engine/engine.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_slider.hpp"
#include "game/ads/admob_reword.hpp"
#include "game/frontend/menu_slide.hpp"
#include "game/frontend/scene_change.hpp"
#include "game/media/music_player.hpp"
#include "game/media/player_language.hpp"
#include "game/state/event_log.hpp"
#include "game/state/game_context.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

eng::ui::UiRect& PanelOf(const eng::Component& menu) {
    auto* rect = menu.Object().GetComponent<eng::ui::UiRect>();
    if (!rect) throw std::logic_error("a menu sits on its panel, which needs a UiRect");
    return *rect;
}

// Sliders are set without notifying, or showing the stored volumes would run the change handlers
// and write them straight back.
void ShowVolumes(const GameContext& ctx, eng::ui::UiSlider* bgm, eng::ui::UiSlider* se) {
    if (bgm) bgm->SetValueWithoutNotify(ctx.state.globals.bgmVolume);
    if (se) se->SetValueWithoutNotify(ctx.state.globals.seVolume);
}

}  // namespace

void Menu::Start() { CheckLanguage(); }

eng::ui::UiRect& Menu::Panel() const { return PanelOf(*this); }

void Menu::ClickMenu() {
    // Recorded before ShowMenu flips isOpen, so a press on an open menu is logged as "menu.close".
    Ctx(*this).events.Record(isOpen ? "menu.close" : "menu.open").Str("menu", "Menu");
    StartSequence(ShowMenu());
}

eng::Task<> Menu::ShowMenu() {
    eng::ui::UiRect& panel = Panel();
    const float start = panel.anchoredPosition.x;
    const float goal = isOpen ? MenuPanelPlaces::CLOSED_X : MenuPanelPlaces::OPEN_X;
    // Flipped before the slide, so a press halfway turns the panel round: opening and caught at
    // -100, it goes from -100 back to 292.
    isOpen = !isOpen;
    CheckLanguage();
    ShowVolumes(Ctx(*this), bgmSlider, seSlider);
    co_await SlideMenuPanel(panel, start, goal);
}

void Menu::CheckLanguage() {
    const bool japanese = PlayerReadsJapanese(*this);
    if (!japanese)
        for (size_t i = 0; i < englishSprite.size() && i < menuImage.size(); ++i)
            if (menuImage[i]) menuImage[i]->SetSprite(englishSprite[i]);

    const Globals& globals = Ctx(*this).state.globals;
    // Armed covers both a seven still waiting to be drawn and a special mode already running; the
    // button is off in either case.
    const bool armed = globals.forceSeven || globals.slotMode() == Globals::SLOT_MODE_SPECIAL;
    if (loyalButton) loyalButton->interactable = !armed;
    // Must follow the loop above, which puts the unarmed English picture in this same slot.
    if (menuImage.size() > LOYAL_IMAGE && menuImage[LOYAL_IMAGE])
        menuImage[LOYAL_IMAGE]->SetSprite(loyalSprite[japanese ? 1 : 0][armed ? 1 : 0]);
}

void Menu::OnLoyalMode() {
    // Set before CheckLanguage, which reads it to choose the armed picture.
    Ctx(*this).state.globals.forceSeven = true;
    if (loyalButton) loyalButton->interactable = false;
    Ctx(*this).events.Record("loyal.armed");
    CheckLanguage();
}

void Menu::OnMoveAd() {
    // A second press ends the earlier watch, so only one loop polls the advert and its count
    // starts again.
    adCol.Stop();
    adCol = StartSequence(ShowMoveAd());
}

eng::Task<> Menu::ShowMoveAd() {
    if (!feverAdvert) co_return;
    feverAdvert->SetIsFailedAd(false);
    feverAdvert->ShowAd();
    // The first check comes right after the request and no wait follows the last, so 100 checks
    // span 99 frame waits.
    for (int check = 1; check <= AD_CHECKS; ++check) {
        if (feverAdvert->GetIsFailedAd()) {
            if (menuImage.size() > MOVIE_IMAGE && menuImage[MOVIE_IMAGE]) menuImage[MOVIE_IMAGE]->SetSprite(notMovieSprite);
            break;
        }
        if (check < AD_CHECKS) co_await eng::NextFrame();
    }
    adCol = eng::SequenceHandle();
}

void Menu::OpenURL() { GetEngine().Device().OpenUrl(privacyUrl); }

void Menu::BGMChanged() {
    if (!bgmSlider) return;
    // Stored first, because ChangeVolume is not handed the new value.
    Ctx(*this).state.globals.bgmVolume = bgmSlider->Value();
    Ctx(*this).music.ChangeVolume();
}

void Menu::SEChanged() {
    if (seSlider) Ctx(*this).state.globals.seVolume = seSlider->Value();
}

void Menu::BackToTitle() { LeaveSceneFor(*this, TITLE_SCENE, SaveBeforeLeaving::All); }

void Menu2::ClickMenu() {
    Ctx(*this).events.Record(isOpen ? "menu.close" : "menu.open").Str("menu", "Menu2");
    StartSequence(ShowMenu());
}

eng::Task<> Menu2::ShowMenu() {
    eng::ui::UiRect& panel = PanelOf(*this);
    const float start = panel.anchoredPosition.x;
    const float goal = isOpen ? MenuPanelPlaces::CLOSED_X : MenuPanelPlaces::OPEN_X;
    isOpen = !isOpen;
    ShowVolumes(Ctx(*this), bgmSlider, seSlider);
    co_await SlideMenuPanel(panel, start, goal);
}

void Menu2::BGMChanged() {
    if (bgmSlider) Ctx(*this).state.globals.bgmVolume = bgmSlider->Value();
}

void Menu2::SEChanged() {
    if (seSlider) Ctx(*this).state.globals.seVolume = seSlider->Value();
}

void Menu2::BackToTitle() { LeaveSceneFor(*this, TITLE_SCENE, SaveBeforeLeaving::Coin); }

}  // namespace game
