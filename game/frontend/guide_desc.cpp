/*
 * Describes the tutorial cards as machine data: GuideDesc lists the screen parts, Attach callbacks
 * fill in a part's own component, and Link callbacks fetch other parts by name through the
 * Resolver. The callbacks run later than the code that queues them, so they capture what they need
 * by value or as a pointer. Parts know each other only by name, so a renamed part has to be
 * renamed in its parent, Attach, Link and Get strings too. FirstRunGuide receives the cards, the
 * button words, its text targets and two hooks that read and write the seen marker.
 */
#include "game/frontend/guide_desc.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/assets/table_finish_textures.hpp"
#include "game/frontend/guide_seen.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/state/game_session.hpp"

namespace game {

namespace {

using eng::vec2;
using eng::vec4;
using machine::MachineDesc;
using machine::PartDesc;
using machine::Resolver;
using scenes::Attach;
using scenes::Link;
using scenes::Rgb;
using scenes::ScreenPart;

constexpr const char* SHEET = "GuideSheet";
constexpr const char* CARD = "GuideCard";

eng::assets::TextStyle Outlined(float width) {
    eng::assets::TextStyle style;
    style.outlineWidth = width;
    style.outlineColor = eng::assets::Color{0.08f, 0.03f, 0.18f, 1.0f};
    return style;
}

// The words are copied into the callback because it runs after this call has returned. Texts added
// with the empty default are blank until the guide writes to them through the pointers linked at
// the end of GuideDesc.
void AddText(MachineDesc& d, const std::string& name, const std::string& parent, vec2 size, vec2 at, float fontSize, vec4 color,
             const std::string& words = "") {
    d.parts.push_back(ScreenPart(name, size, at, parent));
    d.attachments.push_back(Attach<eng::ui::UiText>(name, [fontSize, color, words](eng::ui::UiText& text, eng::GameObject&) {
        text.text = words;
        text.fontSize = fontSize;
        text.color = color;
        // The outline widens with the type and starts from a floor of 1.5: a 54 unit label gets 54
        // * 0.08 + 1.5 = 5.82.
        text.SetStyle(Outlined(fontSize * 0.08f + 1.5f));
    }));
}

// The panel texture is fetched inside the callback, because the engine is reached through the
// built object and is not at hand while the description is being put together.
void AddPanel(MachineDesc& d, const std::string& name, const std::string& parent, vec2 size, vec2 at, vec4 tint, bool takesTouches) {
    d.parts.push_back(ScreenPart(name, size, at, parent));
    d.attachments.push_back(Attach<eng::ui::UiImage>(name, [tint, takesTouches](eng::ui::UiImage& image, eng::GameObject& o) {
        image.texture = scenes::PanelTexture(o.GetScene().GetEngine());
        image.color = tint;
        image.raycastTarget = takesTouches;
    }));
}

// A button is one part carrying both the touchable image and the UiButton, with its text on a
// child part named after it plus "Label". GuideDesc links "GuideNextLabel" by that rule, so the
// suffix must stay in step with it. `press` receives the guide, which lets each button state only
// its own action.
template <class Press>
void AddGuideButton(MachineDesc& d, const std::string& name, vec2 at, vec4 tint, const std::string& words, Press press) {
    // A fingertip tall, as every control is.
    AddPanel(d, name, CARD, vec2(360.0f, eng::ui::kFingerUnits), at, tint, true);
    d.attachments.push_back(Attach<eng::ui::UiButton>(name));
    // GuideDesc adds the guide's own part after the buttons, so the guide is looked up by name
    // here and its address kept for later clicks.
    d.attachments.push_back(Link<eng::ui::UiButton>(name, [press](eng::ui::UiButton& button, const Resolver& names) {
        FirstRunGuide* guide = &names.Get<FirstRunGuide>(FirstRunGuide::OBJECT_NAME);
        button.onClick = [guide, press] { press(*guide); };
    }));
    AddText(d, name + "Label", name, vec2(340.0f, 110.0f), vec2(0.0f), 54.0f, vec4(1.0f), words);
}

}  // namespace

// Both languages hold the same four cards in the same order. Line breaks are set by hand to suit
// the body text's width and font size, so check the fit after changing either. The coin amounts
// and spin counts are plain words: a change to the game's rules does not reach them.
std::vector<GuideCard> GuideCards(bool japanese) {
    if (japanese)
        return {
            {"コインプッシャー", "台を長押しでコインを投入。\n1枚で1コイン使います。\n手前のポケットに落ちたコインが\nあなたのコインになります。\n0枚になったら100枚もらえます\n(スマートボールは500枚)。"},
            {"スロット", "動く金色のポケットに入ると\nスロットがストックされます\n(カードの下のランプ)。\n当たりは「倍率」の分だけ増え、\nゴールボーナスの星がひとつ点灯。\n8つ点くとボーナス!"},
            {"フィーバーとロイヤルモード", "フィーバーの20回は\nよく当たります。\n7がそろうとロイヤルモード:\nエンドに入るまで\nビンゴチャンスが続きます。\nメニューから次の回に\n予約できます。"},
            {"ビンゴとジャックポット", "台のボールが手前に落ちると\nビンゴの数字を抽選します。\nラインがそろうとコイン、\nJPCのマスはジャックポット\nチャンスへ。スロットの上の\n数字がジャックポットです。"},
        };
    return {
        {"COIN PUSHER", "Hold the table to drop coins:\neach coin costs 1.\nCoins pushed into the front pocket\nare yours.\nOut of coins? At 0 you get 100\n(500 on a smart ball table)."},
        {"THE SLOT", "Coins that fall into the moving\ngold pocket stock slot spins\n(the lamps under the cards).\nA win pays coins times its odds\nand lights a GOAL BONUS star:\nlight all 8 for a bonus prize."},
        {"FEVER & LOYAL MODE", "A FEVER's 20 spins\nwin far more often.\nThree 7s start LOYAL MODE:\nbingo chances one after another\nuntil the ball finds an END.\nThe menu can arm it\nfor the next spin."},
        {"BINGO & JACKPOT", "When the big ball falls off\nthe front, a bingo number is drawn.\nA line pays coins; a JPC cell\nopens a jackpot chance, which\ncan win the JACKPOT shown\nover the slot."},
    };
}

MachineDesc GuideDesc(GameSession& session, bool japanese, bool openOnStart) {
    MachineDesc d;
    d.name = "guide";
    PartDesc sheet = ScreenPart(SHEET, vec2(0.0f));
    sheet.stretch = true;
    d.parts.push_back(sheet);
    // Dark, and it takes every touch: the table waits while the player reads.
    d.attachments.push_back(Attach<eng::ui::UiImage>(SHEET, [](eng::ui::UiImage& image, eng::GameObject&) {
        image.color = vec4(0.02f, 0.0f, 0.06f, 0.72f);  // texture 0: plain
        image.raycastTarget = true;
    }));
    // A gold-rimmed card: the rim is a plain sheet a little larger than the card on it.
    d.parts.push_back(ScreenPart("GuideRim", vec2(976.0f, 1196.0f), vec2(0.0f, 30.0f), SHEET));
    d.attachments.push_back(Attach<eng::ui::UiImage>("GuideRim", [](eng::ui::UiImage& image, eng::GameObject&) {
        image.color = Rgb(0xFFCF33);
        image.raycastTarget = false;
    }));
    // Added after the rim and at the same centre, so it covers the rim's middle and leaves (976 -
    // 960) / 2 = 8 units of gold showing on each side.
    d.parts.push_back(ScreenPart(CARD, vec2(960.0f, 1180.0f), vec2(0.0f, 30.0f), SHEET));
    d.attachments.push_back(Attach<eng::ui::UiImage>(CARD, [](eng::ui::UiImage& image, eng::GameObject&) {
        image.color = Rgb(0x3A2490);
        // Touches on the card are left to the sheet behind it, which takes them; only the two
        // buttons on the card are targets themselves.
        image.raycastTarget = false;
    }));
    const vec4 gold(1.0f, 0.86f, 0.3f, 1.0f);
    AddText(d, "GuideTitle", CARD, vec2(900.0f, 110.0f), vec2(0.0f, 470.0f), japanese ? 58.0f : 70.0f, gold);
    AddText(d, "GuideBody", CARD, vec2(900.0f, 720.0f), vec2(0.0f, 50.0f), japanese ? 44.0f : 48.0f, vec4(1.0f));
    AddText(d, "GuidePage", CARD, vec2(300.0f, 60.0f), vec2(0.0f, -360.0f), 38.0f, vec4(0.85f, 0.8f, 1.0f, 1.0f));
    // The button centres are 440 units apart and each button is 360 wide, which leaves 80 units
    // between their touch areas.
    AddGuideButton(d, "GuideSkip", vec2(-220.0f, -480.0f), Rgb(0x6B6F80), japanese ? "スキップ" : "SKIP",
                   [](FirstRunGuide& guide) { guide.Close(); });
    // The label starts empty because its word changes: the guide gets this text as forwardText,
    // along with nextWord and lastWord.
    AddGuideButton(d, "GuideNext", vec2(220.0f, -480.0f), Rgb(0x17B34A), "", [](FirstRunGuide& guide) { guide.Next(); });

    d.parts.push_back(scenes::AnchorPart(FirstRunGuide::OBJECT_NAME));
    // The hooks below keep this pointer for as long as the guide lives, so the session has to
    // outlive the guide's scene.
    save::SaveService* saves = &session.saves;
    d.attachments.push_back(Attach<FirstRunGuide>(FirstRunGuide::OBJECT_NAME, [japanese, openOnStart, saves](FirstRunGuide& guide,
                                                                                                          eng::GameObject&) {
        guide.cards = GuideCards(japanese);
        guide.nextWord = japanese ? "次へ" : "NEXT";
        guide.lastWord = japanese ? "遊ぶ!" : "PLAY!";
        if (openOnStart)
            guide.wantsToOpen = [saves] {
                const save::SaveFolder* folder = saves->FolderForReading();
                return !folder || !GuideWasSeen(*folder);
            };
        // Set with or without openOnStart, so a guide opened from the menu leaves the marker as
        // well. A failed write is ignored here.
        guide.onClosed = [saves] {
            if (const save::SaveFolder* folder = saves->FolderForReading()) RememberGuideSeen(*folder);
        };
    }));
    d.attachments.push_back(Link<FirstRunGuide>(FirstRunGuide::OBJECT_NAME, [](FirstRunGuide& guide, const Resolver& names) {
        guide.sheet = &names.Object(SHEET);
        guide.titleText = &names.Get<eng::ui::UiText>("GuideTitle");
        guide.bodyText = &names.Get<eng::ui::UiText>("GuideBody");
        guide.pageText = &names.Get<eng::ui::UiText>("GuidePage");
        guide.forwardText = &names.Get<eng::ui::UiText>("GuideNextLabel");
    }));
    return d;
}

// Null covers both an absent object and an object without the component. The menu's guide button
// tests for it before it closes the menu.
FirstRunGuide* FindGuide(const eng::GameObject& from) {
    eng::GameObject* guide = from.GetScene().Find(FirstRunGuide::OBJECT_NAME);
    return guide ? guide->GetComponent<FirstRunGuide>() : nullptr;
}

}  // namespace game
