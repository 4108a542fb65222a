// The pusher table's coin input and what it shows on the screen: the drop area, the two counters,
// the info ticker and the jackpot panel, wired to each other by name.
#include <array>

#include "engine/engine.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_pointer_area.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/assets/scene_art.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/info_manager.hpp"
#include "game/pusher/input_coins.hpp"
#include "game/pusher/pusher_table_desc.hpp"
#include "game/pusher/table_setup.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save_data.hpp"

namespace game {

namespace {

using eng::vec2;
using eng::vec4;
using machine::MachineDesc;
using machine::PartDesc;
using machine::Resolver;
using scenes::Attach;
using scenes::Link;
using scenes::ScreenPart;

// A number display of the screen UI.
void AddCounter(MachineDesc& d, const char* name, const std::string& parent, vec2 anchor, vec2 position, float size) {
    PartDesc part = ScreenPart(name, vec2(400.0f, 100.0f), position, parent);
    part.anchor = anchor;
    d.parts.push_back(part);
    d.attachments.push_back(Attach<DigitSystem>(name, [size](DigitSystem& digit, eng::GameObject& o) {
        digit.numSprite = scenes::DigitSprites(o.GetScene().GetEngine());
        digit.defaultSize = size;
        digit.maxSize = size * 1.3f;
        digit.centerMode = DigitSystem::CENTERING::CENTER;
    }));
}

// A picture of the screen UI that lets touches through; `sprite` makes it from the engine.
template <class MakeSprite>
machine::AttachmentDesc Picture(const char* object, MakeSprite sprite, vec4 color = vec4(1.0f), bool visible = true) {
    return Attach<eng::ui::UiImage>(object, [sprite, color, visible](eng::ui::UiImage& image, eng::GameObject& o) {
        image.SetSprite(sprite(o.GetScene().GetEngine()));
        image.raycastTarget = false;
        image.color = color;
        image.visible = visible;
    });
}

void AddInputCoins(MachineDesc& d) {
    d.parts.push_back(scenes::AnchorPart("InputCoins"));
    d.attachments.push_back(Attach<InputCoins>("InputCoins"));
    d.attachments.push_back(Link<InputCoins>("InputCoins", [](InputCoins& input, const Resolver& names) {
        // The coin factory makes coins from the moment the scene is built, before anything starts
        // (a restored table is laid then), not only once the coin input has started.
        input.SetCoinTemplate(names.Object("Coin"));
        input.winBoxParent = &names.Object("WinBoxParent");
        input.ballPrefab = &names.Object("Ball");
        input.coinDigit = &names.Get<DigitSystem>("CoinDigit");
        input.winDigit = &names.Get<DigitSystem>("WinDigit");
        input.jpScpt = &names.Get<Jackpot>("JackpotPanel");
    }));
}

void AddDropArea(MachineDesc& d) {
    // Under the rest of the UI (made first): touches nothing above wants drop coins.
    PartDesc area = ScreenPart("DropArea", vec2(0.0f));
    area.stretch = true;
    d.parts.push_back(area);
    d.attachments.push_back(Attach<eng::ui::UiPointerArea>("DropArea"));
    d.attachments.push_back(Link<eng::ui::UiPointerArea>("DropArea", [](eng::ui::UiPointerArea& pointer, const Resolver& names) {
        InputCoins* coins = &names.Get<InputCoins>("InputCoins");
        pointer.onPointerDown = [coins](const eng::ui::UiPointer&) { coins->PointerEnter(); };
        pointer.onPointerUp = [coins](const eng::ui::UiPointer&) { coins->PointerExit(); };
    }));
}

void AddInfoPanel(MachineDesc& d) {
    // Over the front of the table, just above the counters its amounts go to: the top of the
    // screen belongs to the goal bonus row, which lights up at the very moment a win is posted.
    PartDesc panel = ScreenPart("InfoPanel", vec2(1080.0f, 140.0f), vec2(0.0f, -330.0f));
    panel.anchor = vec2(0.5f, 0.5f);
    d.parts.push_back(panel);
    d.attachments.push_back(Attach<InfoManager>("InfoPanel", [](InfoManager& info, eng::GameObject& o) {
        // Banners are painted when first posted: most are rare, and together they cost more than
        // the rest of the scene.
        const int messages = assets::ImageCount(assets::ImageSet::InfoMessage);
        for (int i = 0; i < messages; ++i) info.infoSprite.push_back(scenes::ImageOutline({assets::ImageSet::InfoMessage, i}));
        eng::Engine* owner = &o.GetScene().GetEngine();
        info.loadSprite = [owner](int32_t id) { return scenes::SharedImage(*owner, {assets::ImageSet::InfoMessage, id}); };
    }));
    d.attachments.push_back(Link<InfoManager>("InfoPanel", [](InfoManager& info, const Resolver& names) {
        info.spriteObj = &names.Object("InfoSprite");
        info.winObj = &names.Object("InfoWin");
        info.winDigit = &names.Get<DigitSystem>("InfoWinDigit");
    }));

    const bool anyMessage = assets::ImageCount(assets::ImageSet::InfoMessage) > 0;
    const eng::Sprite first = anyMessage ? scenes::ImageOutline({assets::ImageSet::InfoMessage, 0}) : eng::Sprite{};
    d.parts.push_back(ScreenPart("InfoSprite", vec2(static_cast<float>(first.pixelWidth), static_cast<float>(first.pixelHeight)),
                                 vec2(InfoManager::SLIDE_IN_FROM, 0.0f), "InfoPanel"));
    // Nothing to show until the first post brings its banner.
    d.attachments.push_back(Picture("InfoSprite", [first](eng::Engine&) { return first; }, vec4(1.0f), false));
    // Both wait off screen to the left until the ticker slides them in.
    d.parts.push_back(ScreenPart("InfoWin", vec2(600.0f, 120.0f), vec2(InfoManager::SLIDE_IN_FROM, 0.0f), "InfoPanel"));
    AddCounter(d, "InfoWinDigit", "InfoWin", vec2(0.5f), vec2(0.0f), 1.0f);
}

eng::Sprite JackpotTitle(eng::Engine& engine, int type) {
    return scenes::SharedImage(engine, {assets::ImageSet::JackpotTitle, type});
}

void AddJackpotPanel(MachineDesc& d) {
    PartDesc panel = ScreenPart("JackpotPanel", eng::ui::kReferenceCanvas);
    // Waits out of sight until a jackpot is announced.
    panel.active = false;
    d.parts.push_back(panel);
    d.attachments.push_back(Attach<Jackpot>("JackpotPanel", [](Jackpot& jackpot, eng::GameObject& o) {
        for (int i = 0; i < 2; ++i) jackpot.jackpotSprite[static_cast<size_t>(i)] = JackpotTitle(o.GetScene().GetEngine(), i);
    }));
    d.attachments.push_back(Link<Jackpot>("JackpotPanel", [](Jackpot& jackpot, const Resolver& names) {
        jackpot.inputCoinScpt = &names.Get<InputCoins>("InputCoins");
        jackpot.flareObj = &names.Object("Flare");
        jackpot.jackpotObj[0] = &names.Object("JackpotTitle");
        jackpot.jackpotObj[1] = &names.Object("JackpotAfterImage");
        jackpot.jackpotDigit = &names.Get<DigitSystem>("JackpotDigit");
    }));

    const vec4 unseen(1.0f, 1.0f, 1.0f, 0.0f);
    d.parts.push_back(ScreenPart("Flare", vec2(1100.0f, 1100.0f), vec2(0.0f, 120.0f), "JackpotPanel"));
    d.attachments.push_back(Picture("Flare", [](eng::Engine& e) { return scenes::SharedImage(e, {assets::ImageSet::JackpotFlare, 0}); },
                                    unseen));
    const assets::ImageSize title = assets::SizeOf({assets::ImageSet::JackpotTitle, 0});
    const vec2 titleSize(static_cast<float>(title.width), static_cast<float>(title.height));
    for (const char* name : {"JackpotTitle", "JackpotAfterImage"}) {
        d.parts.push_back(ScreenPart(name, titleSize, vec2(0.0f, 120.0f), "JackpotPanel"));
        d.attachments.push_back(Picture(name, [](eng::Engine& e) { return JackpotTitle(e, 0); }, unseen));
    }
    // Under the title as it stays (1.5 times its size, its lower edge 168 units under the middle):
    // the digits, 205 units tall at this size, end 20 units below it.
    AddCounter(d, "JackpotDigit", "JackpotPanel", vec2(0.5f), vec2(0.0f, -290.0f), 1.6f);
    d.parts.back().active = false;
}

}  // namespace

void AddTableInputAndScreen(MachineDesc& d, const MainGameOptions& options) {
    AddInputCoins(d);
    AddDropArea(d);
    AddCounter(d, "CoinDigit", "", vec2(0.27f, 0.0f), vec2(0.0f, 110.0f), 1.0f);
    AddCounter(d, "WinDigit", "", vec2(0.73f, 0.0f), vec2(0.0f, 110.0f), 1.0f);
    AddInfoPanel(d);
    AddJackpotPanel(d);

    d.parts.push_back(scenes::AnchorPart("TableSetup"));
    const int coins = options.initialCoins >= 0 ? options.initialCoins : TableSetup::DEFAULT_COINS;
    const bool saved = options.grantStarterPayout;
    d.attachments.push_back(Attach<TableSetup>("TableSetup", [coins, saved](TableSetup& setup, eng::GameObject&) {
        setup.initialCoins = coins;
        setup.yieldsToSavedTable = saved;
    }));
    // The game's table loads and saves; a bare table (tests, benches) has no save component, so
    // no starter payout, no restore and no autosave.
    if (saved) {
        d.parts.push_back(scenes::AnchorPart("SaveData"));
        d.attachments.push_back(Attach<SaveData>("SaveData", [](SaveData& save, eng::GameObject&) {
            save.isPusherGame = true;  // the card joins as `bingo` when the table has one
            save.restoreCoin = [](GameContext& ctx, const save::SavedCoin& c) {
                ctx.coins->Create(Globals::COIN_1_SILVER, c.position, c.velocity, c.eulerDegrees, Globals::LAYER_DEFAULT,
                                  CoinSource::Restore);
            };
        }));
    }
}

}  // namespace game
