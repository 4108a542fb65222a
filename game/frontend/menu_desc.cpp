#include "game/frontend/menu_desc.hpp"

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_slider.hpp"
#include "game/ads/admob_reword.hpp"
#include "game/frontend/menu.hpp"
#include "game/frontend/menu_slide.hpp"
#include "game/media/player_language.hpp"
#include "game/frontend/first_run_guide.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/frontend/guide_desc.hpp"
#include "game/frontend/front_parts.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/assets/scene_art.hpp"

namespace game {

namespace {

using assets::Key;
using assets::MenuImage;
using eng::vec2;
using machine::MachineDesc;
using machine::Resolver;
using scenes::AddButton;
using scenes::AddPicture;
using scenes::Attach;
using scenes::Link;

constexpr float kItemScale = 0.95f;
// The menu button: its picture a fingertip across (160 px drawn at 0.9 is 144 units).
constexpr float kMenuButtonScale = 0.9f;
static_assert(160.0f * kMenuButtonScale >= eng::ui::kFingerUnits);
// The panel's rows are a fingertip and a little apart, so the touch areas of two buttons (or a
// button and a slider) never meet.

// The panel on the right edge, pivot on its left side: its anchored x is how far its left side
// is from the edge (292 out of sight, -514 open).
void AddPanel(MachineDesc& d) {
    machine::PartDesc panel = scenes::ScreenPart(MENU_PANEL, vec2(514.0f, 1500.0f), vec2(MenuPanelPlaces::CLOSED_X, -40.0f));
    panel.anchor = vec2(1.0f, 0.5f);
    d.parts.push_back(panel);
    d.attachments.push_back(Attach<eng::ui::UiImage>(MENU_PANEL, [](eng::ui::UiImage& image, eng::GameObject& o) {
        image.SetSprite(scenes::SharedImage(o.GetScene().GetEngine(), Key(assets::ButtonImage::MenuPanel)));
        // The panel takes the touches that miss its controls: none fall through to the table.
        image.raycastTarget = true;
        o.GetComponent<eng::ui::UiRect>()->pivot = vec2(0.0f, 0.5f);
    }));
}

template <class M>
void AddMenuButton(MachineDesc& d) {
    machine::PartDesc& button = AddButton(d, MENU_BUTTON, "", vec2(-100.0f, -100.0f), Key(assets::ButtonImage::Menu), kMenuButtonScale,
                                          [](const Resolver& names) {
                                              M* menu = &names.Get<M>(MENU_PANEL);
                                              return [menu] { menu->ClickMenu(); };
                                          });
    button.anchor = vec2(1.0f, 1.0f);
}

template <class M>
void AddVolumes(MachineDesc& d, bool japanese, float top) {
    AddPicture(d, "MusicLabel", MENU_PANEL, vec2(0.0f, top), Key(MenuImage::MusicLabel, japanese), kItemScale);
    scenes::AddVolumeSlider(d, "BgmSlider", MENU_PANEL, vec2(0.0f, top - 95.0f), [](const Resolver& names) {
        M* menu = &names.Get<M>(MENU_PANEL);
        return [menu](float) { menu->BGMChanged(); };
    });
    AddPicture(d, "SoundLabel", MENU_PANEL, vec2(0.0f, top - 210.0f), Key(MenuImage::SoundLabel, japanese), kItemScale);
    scenes::AddVolumeSlider(d, "SeSlider", MENU_PANEL, vec2(0.0f, top - 305.0f), [](const Resolver& names) {
        M* menu = &names.Get<M>(MENU_PANEL);
        return [menu](float) { menu->SEChanged(); };
    });
}

template <class M>
void AddBackToTitle(MachineDesc& d, bool japanese, float y) {
    AddButton(d, "BackToTitle", MENU_PANEL, vec2(0.0f, y), Key(MenuImage::BackToTitle, japanese), kItemScale, [](const Resolver& names) {
        M* menu = &names.Get<M>(MENU_PANEL);
        return [menu] { menu->BackToTitle(); };
    });
}

// The pictures Menu switches by language, in menuImage order: the movie and loyal-mode buttons
// first, as Menu expects.
const MenuImage kSwitched[] = {MenuImage::MovieButton, MenuImage::LoyalButton, MenuImage::MusicLabel, MenuImage::SoundLabel,
                               MenuImage::PrivacyButton, MenuImage::BackToTitle, MenuImage::MenuHeader, MenuImage::GuideButton};
const char* const kSwitchedParts[] = {"MovieButton", "LoyalButton", "MusicLabel", "SoundLabel", "PrivacyButton", "BackToTitle",
                                      "MenuHeader", "GuideButton"};

}  // namespace

MachineDesc PusherMenuDesc(const GameSettings& settings) {
    MachineDesc d;
    d.name = PUSHER_MENU_MACHINE;
    const bool ja = true;  // the scene's own pictures; Menu::CheckLanguage swaps in the English ones

    d.parts.push_back(scenes::AnchorPart("Advert"));
    const std::string adUnit = settings.adUnitId;
    d.attachments.push_back(Attach<FeverAdvert>("Advert", [adUnit](FeverAdvert& advert, eng::GameObject&) { advert.adUnitId = adUnit; }));

    AddMenuButton<Menu>(d);
    AddPanel(d);
    AddPicture(d, "MenuHeader", MENU_PANEL, vec2(0.0f, 645.0f), Key(MenuImage::MenuHeader, ja), kItemScale);
    AddButton(d, "MovieButton", MENU_PANEL, vec2(0.0f, 490.0f), Key(MenuImage::MovieButton, ja), kItemScale, [](const Resolver& names) {
        Menu* menu = &names.Get<Menu>(MENU_PANEL);
        return [menu] { menu->OnMoveAd(); };
    });
    AddButton(d, "LoyalButton", MENU_PANEL, vec2(0.0f, 340.0f), Key(MenuImage::LoyalButton, ja), kItemScale, [](const Resolver& names) {
        Menu* menu = &names.Get<Menu>(MENU_PANEL);
        return [menu] { menu->OnLoyalMode(); };
    });
    AddVolumes<Menu>(d, ja, 190.0f);
    machine::PartDesc& privacyButton =
        AddButton(d, "PrivacyButton", MENU_PANEL, vec2(0.0f, -300.0f), Key(MenuImage::PrivacyButton, ja), kItemScale,
                  [](const Resolver& names) {
                      Menu* menu = &names.Get<Menu>(MENU_PANEL);
                      return [menu] { menu->OpenURL(); };
                  });
    // A build without a privacy policy address shows no button that would lead nowhere.
    privacyButton.active = !settings.privacyUrl.empty();
    AddBackToTitle<Menu>(d, ja, -450.0f);
    // The guide again, over the table; the menu slides shut so the cards are all there is.
    AddButton(d, "GuideButton", MENU_PANEL, vec2(0.0f, -600.0f), Key(MenuImage::GuideButton, ja), kItemScale, [](const Resolver& names) {
        Menu* menu = &names.Get<Menu>(MENU_PANEL);
        return [menu] {
            if (FirstRunGuide* guide = FindGuide(menu->Object())) {
                menu->ClickMenu();
                guide->Open();
            }
        };
    });

    const std::string privacy = settings.privacyUrl;
    d.attachments.push_back(Attach<Menu>(MENU_PANEL, [privacy](Menu& menu, eng::GameObject& o) {
        eng::Engine& engine = o.GetScene().GetEngine();
        for (MenuImage m : kSwitched) menu.englishSprite.push_back(scenes::SharedImage(engine, Key(m, false)));
        for (int japanese = 0; japanese < 2; ++japanese) {
            menu.loyalSprite[japanese][0] = scenes::SharedImage(engine, Key(MenuImage::LoyalButton, japanese == 1));
            menu.loyalSprite[japanese][1] = scenes::SharedImage(engine, Key(MenuImage::LoyalArmed, japanese == 1));
        }
        menu.privacyUrl = privacy;
        // Menu has one "no video" picture: the one in the language its other pictures end up in.
        menu.notMovieSprite = scenes::SharedImage(engine, Key(MenuImage::MovieUnavailable, PlayerReadsJapanese(o.GetScene())));
    }));
    d.attachments.push_back(Link<Menu>(MENU_PANEL, [](Menu& menu, const Resolver& names) {
        for (const char* part : kSwitchedParts) menu.menuImage.push_back(&names.Get<eng::ui::UiImage>(part));
        menu.loyalButton = &names.Get<eng::ui::UiButton>("LoyalButton");
        menu.bgmSlider = &names.Get<eng::ui::UiSlider>("BgmSlider");
        menu.seSlider = &names.Get<eng::ui::UiSlider>("SeSlider");
        menu.feverAdvert = &names.Get<FeverAdvert>("Advert");
    }));
    return d;
}

MachineDesc SmartBallMenuDesc(bool japanese) {
    MachineDesc d;
    d.name = SMART_BALL_MENU_MACHINE;
    AddMenuButton<Menu2>(d);
    AddPanel(d);
    AddPicture(d, "MenuHeader", MENU_PANEL, vec2(0.0f, 560.0f), Key(MenuImage::MenuHeader, japanese), kItemScale);
    AddVolumes<Menu2>(d, japanese, 360.0f);
    AddBackToTitle<Menu2>(d, japanese, -200.0f);
    d.attachments.push_back(Attach<Menu2>(MENU_PANEL));
    d.attachments.push_back(Link<Menu2>(MENU_PANEL, [](Menu2& menu, const Resolver& names) {
        menu.bgmSlider = &names.Get<eng::ui::UiSlider>("BgmSlider");
        menu.seSlider = &names.Get<eng::ui::UiSlider>("SeSlider");
    }));
    return d;
}

void BuildSmartBallMenu(eng::Scene& scene) { machine::BuildMachine(scene, SmartBallMenuDesc(PlayerReadsJapanese(scene))); }

}  // namespace game
