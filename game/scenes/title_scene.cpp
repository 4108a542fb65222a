/*
 * Describes the title screen as data and then builds it. TitleDesc gathers the parts with their
 * components and links, and BuildTitleScene prepares the pictures and sounds before it passes that
 * description to BuildMachine. The buttons hold no logic of their own: each finds the one Title
 * component by name and calls it when pressed. Objects are tied together by generated names, such
 * as the game number or the bet value, so a name must be formed the same way where a part is added
 * and where it is looked up.
 */
#include "game/scenes/title_scene.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/assets/scene_art.hpp"
#include "game/frontend/front_parts.hpp"
#include "game/frontend/title.hpp"
#include "game/frontend/title_logo.hpp"
#include "game/machine/machine_builder.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/player_language.hpp"
#include "game/media/scene_audio.hpp"
#include "game/media/scene_context.hpp"
#include "game/scenes/scene_prewarm.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save_data.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {

using assets::Key;
using assets::TitleLabel;
using eng::vec2;
using machine::MachineDesc;
using machine::Resolver;
using scenes::AddButton;
using scenes::AddPicture;
using scenes::Attach;
using scenes::Link;

// Row i of the game list is centred at y = 150 - 145 * i, so the first three rows lie at 150, 5
// and -140; y grows upward.
constexpr float kEntryScale = 0.83f;
constexpr float kEntryTop = 150.0f;
constexpr float kEntryStep = 145.0f;
constexpr float kEntryX = -110.0f;
// The rows of buttons take touches over a fingertip's square at least (see AddButton), so their
// steps are a fingertip or more: the game list's 145, the bets' 220 across, the hidden code's 150.
static_assert(kEntryStep >= eng::ui::kFingerUnits);
constexpr float kBetY = 300.0f;
constexpr float kBetStep = 220.0f;
constexpr float kBottomRowY = -885.0f;
constexpr float kCodeStep = 150.0f;
static_assert(kBetStep >= eng::ui::kFingerUnits && kCodeStep >= eng::ui::kFingerUnits);
// The bets' touch areas clear the first game's, and the bottom row's the last game's.
static_assert(kBetY - eng::ui::kFingerUnits / 2.0f >= kEntryTop + eng::ui::kFingerUnits / 2.0f);
// Ties the layout to the number of games: each further game puts the last row 145 lower, so a list
// that grows into the bottom row stops the build. With five games the last row would be at 150 - 4
// * 145 = -430.
static_assert(kBottomRowY + eng::ui::kFingerUnits / 2.0f <=
              kEntryTop - kEntryStep * static_cast<float>(TITLE_GAME_COUNT - 1) - eng::ui::kFingerUnits / 2.0f);

// Used for adding the row and again for finding it in the Title link, so both sides go through
// this function.
std::string EntryName(int i) { return "Game" + std::to_string(i); }

// Entry 0 is the pusher table. Smart ball tables count from 1, so the entry's index is already the
// table number: entry 1 is SmartBall1.
std::string EntryScene(int i) { return i == 0 ? std::string(MAIN_GAME_SCENE) : SmartBallSceneName(i); }

void AddGameList(MachineDesc& d, bool japanese) {
    for (int i = 0; i < TITLE_GAME_COUNT; ++i) {
        const std::string entry = EntryName(i);
        // The banner is found by counting on from PusherEntry, so the labels of the games must
        // stand together in the enum, in the order of the list.
        const auto banner = Key(static_cast<TitleLabel>(static_cast<int>(TitleLabel::PusherEntry) + i), japanese);
        AddPicture(d, entry, "", vec2(kEntryX, kEntryTop - kEntryStep * static_cast<float>(i)), banner, kEntryScale);

        // The outer lambda runs once, when names can be resolved, and returns the handler for the
        // presses. Both copy i, because the loop variable is gone by then.
        machine::PartDesc& play = AddButton(d, entry + "Play", entry, vec2(390.0f, 0.0f), Key(TitleLabel::Play, japanese), 0.82f,
                                           [i](const Resolver& names) {
                                               Title* title = &names.Get<Title>("Title");
                                               return [title, i] { title->LoadEntry(i); };
                                           });
        // The part's name differs from row to row so that lookups are unambiguous, while the
        // object itself gets the same child name in every row.
        play.objectName = Title::PLAY_CHILD;
        // Past the two free entries, the play control waits behind the unlock button.
        play.active = i < 2;
        // The first two rows end here and have neither an unlock button nor a price.
        if (i < 2) continue;
        machine::PartDesc& need = AddButton(d, entry + "Need", entry, vec2(390.0f, 0.0f), Key(TitleLabel::Unlock, japanese), 0.82f,
                                           [i](const Resolver& names) {
                                               Title* title = &names.Get<Title>("Title");
                                               return [title, i] { title->UnLock(i); };
                                           });
        need.objectName = Title::NEED_CHILD;
        // The price hangs from the unlock button and moves with it. UNLOCK_NEEDS is indexed by the
        // game and not by the locked row, so its first two values are not used here.
        scenes::AddDigits(d, entry + "Cost", entry + "Need", vec2(22.0f, 14.0f), 0.34f, Title::UNLOCK_NEEDS[static_cast<size_t>(i)]);
    }
}

// The pictures and TITLE_BETS are read with the same index, so a change to the order of the bets
// needs the same change in the picture list.
void AddBets(MachineDesc& d, bool japanese) {
    AddPicture(d, "BetHeading", "", vec2(0.0f, 380.0f), Key(TitleLabel::BetHeading, japanese), 0.9f);
    const assets::ButtonImage bets[4] = {assets::ButtonImage::Bet1, assets::ButtonImage::Bet2, assets::ButtonImage::Bet5,
                                         assets::ButtonImage::Bet10};
    for (int k = 0; k < 4; ++k) {
        const int bet = TITLE_BETS[k];
        // Four buttons centred on x = 0, at -330, -110, 110 and 330. The bet value is part of the
        // name, so the values in TITLE_BETS must differ.
        AddButton(d, "Bet" + std::to_string(bet), "", vec2(-1.5f * kBetStep + kBetStep * static_cast<float>(k), kBetY), Key(bets[k]), 0.9f,
                  [bet](const Resolver& names) {
                      Title* title = &names.Get<Title>("Title");
                      return [title, bet] { title->SetBet(bet); };
                  });
    }
}

// The four buttons are added whatever the hiddenCode setting says; the setting itself goes to the
// Title component. They start at x = 0 and run right to 450, with their text centred above them at
// 1.5 * 150 = 225.
void AddHiddenCode(MachineDesc& d) {
    const assets::ButtonImage codes[4] = {assets::ButtonImage::CodeA, assets::ButtonImage::CodeB, assets::ButtonImage::CodeC,
                                          assets::ButtonImage::CodeD};
    for (int code = 0; code < 4; ++code)
        AddButton(d, std::string("Code") + static_cast<char>('A' + code), "", vec2(kCodeStep * static_cast<float>(code), kBottomRowY),
                  Key(codes[code]), 0.85f, [code](const Resolver& names) {
                      Title* title = &names.Get<Title>("Title");
                      return [title, code] { title->CheatCode(code); };
                  });
    d.parts.push_back(scenes::ScreenPart("CheatText", vec2(420.0f, 48.0f), vec2(1.5f * kCodeStep, -828.0f)));
    d.attachments.push_back(Attach<eng::ui::UiText>("CheatText", [](eng::ui::UiText& text, eng::GameObject&) {
        text.fontSize = 40.0f;
        text.color = eng::vec4(1.0f, 0.95f, 0.7f, 0.9f);
    }));
}

}  // namespace

// Parts added later lie over earlier ones, so the full-screen background has to come first.
MachineDesc TitleDesc(const GameSession& session, bool japanese) {
    MachineDesc d;
    d.name = TITLE_MACHINE;
    machine::PartDesc background = scenes::ScreenPart("Background", vec2(0.0f));
    background.stretch = true;
    d.parts.push_back(background);
    // The picture covers the whole screen, so it is set not to take touches itself.
    d.attachments.push_back(Attach<eng::ui::UiImage>("Background", [](eng::ui::UiImage& image, eng::GameObject& o) {
        image.SetSprite(scenes::SharedImage(o.GetScene().GetEngine(), Key(assets::TitleImage::Background)));
        image.raycastTarget = false;
    }));

    AddPicture(d, "Logo", "", vec2(0.0f, 700.0f), Key(assets::TitleImage::Logo), 1.0f);
    d.attachments.push_back(Attach<TitleLogo>("Logo", [](TitleLogo& logo, eng::GameObject&) { logo.angle = 0.0f; }));

    AddPicture(d, "CoinCounter", "", vec2(0.0f, 480.0f), Key(assets::TitleImage::CoinCounter), 0.85f);
    // Placed relative to the counter picture, its parent, so moving the counter moves the digits
    // too.
    scenes::AddDigits(d, "CoinDigit", "CoinCounter", vec2(36.0f, 0.0f), 0.8f);

    AddBets(d, japanese);
    AddGameList(d, japanese);
    machine::PartDesc& website =
        AddButton(d, "Website", "", vec2(-330.0f, kBottomRowY), Key(TitleLabel::Website, japanese), 0.85f, [](const Resolver& names) {
            Title* title = &names.Get<Title>("Title");
            return [title] { title->OpenSite(); };
        });
    // A build without the game's page offers no button for it.
    website.active = !session.settings.siteUrl.empty();
    AddHiddenCode(d);

    d.parts.push_back(scenes::AnchorPart("Title"));
    // The lambda below runs when the machine is built, so it carries its own copy of the settings
    // and no reference to the session. A setting changed after this point does not reach this
    // description.
    const GameSettings settings = session.settings;
    d.attachments.push_back(Attach<Title>("Title", [settings, japanese](Title& title, eng::GameObject& o) {
        eng::Engine& engine = o.GetScene().GetEngine();
        title.hiddenCode = settings.hiddenCode;
        title.siteUrl = settings.siteUrl;
        title.unlockAllOnStart = settings.unlockAllOnTitle;
        title.playSprite = scenes::SharedImage(engine, Key(TitleLabel::Play, japanese));
        title.comingSoonSprite = scenes::SharedImage(engine, Key(TitleLabel::ComingSoon, japanese));
        // Filled in the order of the list, because LoadEntry and UnLock are given a plain index.
        for (int i = 0; i < TITLE_GAME_COUNT; ++i) title.gameScenes.push_back(EntryScene(i));
        for (int bet : TITLE_BETS) title.betValues.push_back(bet);
    }));
    // Holds what refers to other objects, which can only be found by name through the resolver.
    // The games and bet buttons are pushed in the same order as the scenes and bet values above,
    // so one index means the same game or bet in both lists.
    d.attachments.push_back(Link<Title>("Title", [](Title& title, const Resolver& names) {
        for (int i = 0; i < TITLE_GAME_COUNT; ++i) title.games.push_back(&names.Object(EntryName(i)));
        for (int bet : TITLE_BETS) title.betButtons.push_back(&names.Get<eng::ui::UiButton>("Bet" + std::to_string(bet)));
        title.coinDigit = &names.Get<DigitSystem>("CoinDigit");
        title.cheatText = &names.Get<eng::ui::UiText>("CheatText");
    }));
    return d;
}

// The language is read once and used for both the prewarmed labels and the description. If the two
// differed, the labels on screen would not be the ones made in advance.
void BuildTitleScene(eng::Scene& scene, GameSession& session) {
    InstallGameContext(scene, session);
    const bool japanese = PlayerReadsJapanese(scene);
    // Every picture of the title is on screen from its first frame: made side by side first.
    scenes::ScenePrewarm pictures;
    for (int i = 0; i < assets::ImageCount(assets::ImageSet::Title); ++i) pictures.images.push_back({assets::ImageSet::Title, i});
    // Count closes the enum and is not a label itself, so a label added before it is prewarmed
    // without a change here.
    for (int i = 0; i < static_cast<int>(TitleLabel::Count); ++i) pictures.images.push_back(Key(static_cast<TitleLabel>(i), japanese));
    for (int i = 0; i < 10; ++i) pictures.images.push_back({assets::ImageSet::Digit, i});
    for (auto button : {assets::ButtonImage::Bet1, assets::ButtonImage::Bet2, assets::ButtonImage::Bet5, assets::ButtonImage::Bet10,
                        assets::ButtonImage::CodeA, assets::ButtonImage::CodeB, assets::ButtonImage::CodeC, assets::ButtonImage::CodeD})
        pictures.images.push_back(Key(button));
    // The title has the game's music too (the main track, which the tables start as well) and
    // the effects, so the first table's sounds are ready when the player gets there.
    pictures.sounds = true;
    pictures.tracks = {assets::MusicTrack::Main};
    scenes::PrewarmSceneAssets(scene.GetEngine(), pictures);
    scenes::AddSoundObjects(scene);
    machine::BuildMachine(scene, TitleDesc(session, japanese));
    // The title keeps the balance and the unlock list: it reads and writes SubData.dat only.
    scene.CreateObject("SaveData").AddComponent<SaveData>().isPusherGame = false;
}

}  // namespace game
