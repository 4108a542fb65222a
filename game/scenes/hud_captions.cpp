#include "game/scenes/hud_captions.hpp"

#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/picking.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/assets/table_finish_textures.hpp"
#include "game/frontend/amount_popup.hpp"
#include "game/frontend/front_parts.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/smartball/pocket_type.hpp"
#include "game/smartball/sm_trigger.hpp"
#include "game/smartball/smart_ball_table_desc.hpp"
#include "game/state/game_context.hpp"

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

constexpr vec4 kCaptionColor{1.0f, 0.93f, 0.7f, 1.0f};
constexpr vec4 kPopupColor{1.0f, 0.88f, 0.25f, 1.0f};

eng::assets::TextStyle Outlined(float width) {
    eng::assets::TextStyle style;
    style.outlineWidth = width;
    style.outlineColor = eng::assets::Color{0.1f, 0.03f, 0.2f, 1.0f};
    return style;
}

void SetCaption(eng::ui::UiText& text, const std::string& words, float size, vec4 color = kCaptionColor) {
    text.text = words;
    text.fontSize = size;
    text.color = color;
    text.raycastTarget = false;
    text.SetStyle(Outlined(size * 0.09f + 1.5f));
}

// A label at a fixed place of the screen (canvas units from the centre), hidden with the table.
void AddFixedCaption(MachineDesc& d, const std::string& name, vec2 at, const std::string& words, float size, bool pusher = true) {
    d.parts.push_back(ScreenPart(name, vec2(520.0f, size * 2.4f), at));
    d.attachments.push_back(Attach<eng::ui::UiText>(name, [words, size](eng::ui::UiText& text, eng::GameObject&) {
        SetCaption(text, words, size);
    }));
    d.attachments.push_back(Attach<WorldCaption>(name, [pusher](WorldCaption& caption, eng::GameObject& o) {
        caption.rect = o.GetComponent<eng::ui::UiRect>();
        caption.text = o.GetComponent<eng::ui::UiText>();
        caption.hidesWithLotteries = pusher;
    }));
}

// A label over a named object of the scene (built before this one), `offset` canvas units from it.
void AddTableCaption(MachineDesc& d, const std::string& name, const std::string& over, vec2 offset, const std::string& words,
                     float size, bool pusher = true) {
    d.parts.push_back(ScreenPart(name, vec2(520.0f, size * 2.4f)));
    d.attachments.push_back(Attach<eng::ui::UiText>(name, [words, size](eng::ui::UiText& text, eng::GameObject&) {
        SetCaption(text, words, size);
    }));
    d.attachments.push_back(Attach<WorldCaption>(name, [over, offset, pusher](WorldCaption& caption, eng::GameObject& o) {
        caption.hidesWithLotteries = pusher;
        caption.rect = o.GetComponent<eng::ui::UiRect>();
        caption.text = o.GetComponent<eng::ui::UiText>();
        caption.targetName = over;
        caption.offset = offset;
    }));
}

// A "+N" that rises from `home` (canvas units from the centre).
void AddPopup(MachineDesc& d, const std::string& name, vec2 home, float size) {
    d.parts.push_back(ScreenPart(name, vec2(420.0f, size * 1.6f), home));
    d.attachments.push_back(Attach<eng::ui::UiText>(name, [size](eng::ui::UiText& text, eng::GameObject&) {
        SetCaption(text, "", size, kPopupColor);
        text.SetStyle(Outlined(size * 0.1f + 2.0f));
    }));
    d.attachments.push_back(Attach<AmountPopup>(name, [home](AmountPopup& popup, eng::GameObject& o) {
        popup.rect = o.GetComponent<eng::ui::UiRect>();
        popup.text = o.GetComponent<eng::ui::UiText>();
        popup.home = home;
    }));
}

// Pops every rise of what `read(state)` gives.
template <class Read>
void PopRises(MachineDesc& d, const std::string& popup, Read read) {
    d.attachments.push_back(Attach<RisePopper>(popup, [read](RisePopper& popper, eng::GameObject& o) {
        GameState* state = &Ctx(popper).state;
        popper.read = [state, read] { return static_cast<int64_t>(read(*state)); };
        popper.popup = o.GetComponent<AmountPopup>();
    }));
}

// What a pocket does now, in big letters over it: the balls it pays, or the gates it moves.
const char* PocketWords(POCKET_TYPE kind, bool japanese) {
    if (const int32_t balls = PocketPays(kind); balls > 0) {
        switch (balls) {
            case 3: return "3";
            case 5: return "5";
            case 10: return "10";
            case 15: return "15";
            case 20: return "20";
            default: break;
        }
    }
    switch (kind) {
        case POCKET_TYPE::OPEN:
        case POCKET_TYPE::OPEN_NEXT_5:
        case POCKET_TYPE::OPEN_NEXT_15:
        case POCKET_TYPE::OPEN_NEXT_20:
        case POCKET_TYPE::OPEN_NEXT_CLOSE: return japanese ? "開く" : "OPEN";
        case POCKET_TYPE::CLOSE:
        case POCKET_TYPE::CLOSE_NEXT_OPEN: return japanese ? "閉じる" : "CLOSE";
        case POCKET_TYPE::OPEN_FEVER_LIMIT:
        case POCKET_TYPE::OPEN_FEVER_LIMIT_10: return japanese ? "フィーバー" : "FEVER";
        default: return "";
    }
}

}  // namespace

MachineDesc PusherHudDesc(bool japanese) {
    MachineDesc d;
    d.name = "table captions";
    // Over the slot: the climbing jackpot of the big jackpot chance, and the goal bonus row above it.
    // The climbing jackpot stays on screen through the lotteries, and so does its name, but for
    // the big jackpot chance's own: there the amount moves up over the lottery's title picture,
    // which names it (big_reel_machine.cpp), and the strip above the picture holds the digits alone.
    AddFixedCaption(d, "JackpotCaption", vec2(0.0f, 718.0f), Words{"JACKPOT", "ジャックポット"}.In(japanese), 34.0f, false);
    d.attachments.push_back(Link<WorldCaption>("JackpotCaption", [](WorldCaption& caption, const Resolver&) {
        caption.hiddenDuring = LotteryKind::BIG_JPC;
    }));
    // The square jackpot chance's two counters: the squares still to light and the jackpot they make.
    const std::pair<const char*, Words> squareCounters[] = {
        {"SquarePanelCaption", Words{"SQUARES LEFT", "残りマス"}},
        {"SquarePrizeCaption", Words{"SQUARE JACKPOT", "スクエアJP"}},
    };
    for (int i = 0; i < 2; ++i) {
        const char* name = squareCounters[i].first;
        AddFixedCaption(d, name, vec2(i == 0 ? -250.0f : 250.0f, -585.0f), squareCounters[i].second.In(japanese), 30.0f, false);
        d.attachments.push_back(Link<WorldCaption>(name, [](WorldCaption& caption, const Resolver&) {
            caption.onlyDuring = LotteryKind::SQUARE_JPC;
        }));
    }
    // The goal bonus caption sits on a plate in the top-left corner, which also keeps the edge of
    // the square machine behind the cabinet (cut by the screen's corner) out of the picture.
    d.parts.push_back(ScreenPart("GoalBonusPlate", vec2(300.0f, 330.0f), vec2(-468.0f, 860.0f)));
    d.attachments.push_back(Attach<eng::ui::UiImage>("GoalBonusPlate", [](eng::ui::UiImage& image, eng::GameObject& o) {
        image.texture = scenes::PanelTexture(o.GetScene().GetEngine());
        image.color = scenes::Rgb(0x2A1466);
        image.raycastTarget = false;
    }));
    AddFixedCaption(d, "GoalBonusCaption", vec2(-432.0f, 800.0f), Words{"GOAL\nBONUS", "ゴール\nボーナス"}.In(japanese), 30.0f);
    d.attachments.push_back(Link<WorldCaption>("GoalBonusCaption", [](WorldCaption& caption, const Resolver& names) {
        caption.backing = &names.Get<eng::ui::UiImage>("GoalBonusPlate");
    }));
    // The slot's board: the draws in stock under the cards, and the odds of the next draw.
    AddTableCaption(d, "StockCaption", "StockCaptionPoint", vec2(0.0f), Words{"SLOT SPINS IN STOCK", "スロットのストック"}.In(japanese),
                    24.0f);
    AddTableCaption(d, "OddsCaption", "OddsCaptionPoint", vec2(0.0f), Words{"NEXT\nODDS", "次の\n倍率"}.In(japanese), 22.0f);
    // Over the two counters, above the square chance's counters: a coin into the win pocket, a win owed.
    AddPopup(d, "CoinPopup", vec2(-248.0f, -500.0f), 64.0f);
    PopRises(d, "CoinPopup", [](const GameState& s) { return s.wallet.Balance(); });
    AddPopup(d, "WinPopup", vec2(248.0f, -500.0f), 64.0f);
    PopRises(d, "WinPopup", [](const GameState& s) { return s.globals.GetTotalWin(); });
    return d;
}

void AddSmartBallHud(MachineDesc& d, const smartball::SmartBallTable& table, bool japanese) {
    AddFixedCaption(d, "BetCaption", vec2(0.0f, 772.0f), "", 34.0f, false);
    d.attachments.push_back({"BetCaption", [japanese](eng::GameObject& o) {
                                 // The stake is chosen on the title and fixed while the table plays.
                                 eng::ui::UiText& text = *o.GetComponent<eng::ui::UiText>();
                                 const int32_t bet = Ctx(text).state.globals.bet;
                                 text.text = japanese ? "1球 " + std::to_string(bet) + "コイン"
                                                      : "BET " + std::to_string(bet) + (bet == 1 ? " COIN A BALL" : " COINS A BALL");
                             }, {}});
    AddPopup(d, "SmartCoinPopup", vec2(250.0f, 760.0f), 60.0f);
    PopRises(d, "SmartCoinPopup", [](const GameState& s) { return s.wallet.Balance(); });

    // A pocket that pays shows its coins (balls times the stake) over itself.
    for (const smartball::TablePocket& p : table.pockets) {
        const std::string popup = "PocketPopup:" + p.name;
        AddPopup(d, popup, vec2(0.0f), 54.0f);
        const std::string pocket = PocketPartName(p.name);
        // The pocket's face lies on its floor, where the ball went in.
        const std::string face = "face:" + p.name;
        d.attachments.push_back(Link<Sm_Trigger>(pocket, [popup, face](Sm_Trigger& trigger, const Resolver& names) {
            AmountPopup* shown = &names.Get<AmountPopup>(popup);
            const eng::GameObject* at = &names.Object(face);
            trigger.onWin = [shown, at](int32_t balls) {
                eng::Engine& engine = at->GetScene().GetEngine();
                const vec2 screen = engine.Input().screenSize;
                vec2 pixel(0.0f);
                if (!eng::ScreenPointOf(at->GetScene(), at->Position(), screen, pixel)) return;
                const eng::ui::CanvasMapping mapping = eng::ui::CanvasMapping::Fit(screen);
                const vec2 canvas = mapping.WindowToCanvas(pixel) - eng::ui::kReferenceCanvas * 0.5f;
                shown->Show(balls * Ctx(*shown).state.globals.bet, canvas + vec2(0.0f, 40.0f));
            };
        }));
        const std::string label = "PocketCaption:" + p.name;
        AddTableCaption(d, label, face, vec2(0.0f, 66.0f), "", 44.0f, false);
        d.attachments.push_back(Link<WorldCaption>(label, [pocket, japanese](WorldCaption& caption, const Resolver& names) {
            const Sm_Trigger* trigger = &names.Get<Sm_Trigger>(pocket);
            caption.words = [trigger, japanese] { return PocketWords(trigger->pocketType, japanese); };
        }));
        if (FeverLimitSeconds(p.kind) > 0)
            AddTableCaption(d, "TimerCaption:" + p.name, "digit0:" + p.name, vec2(40.0f, -52.0f),
                            Words{"OPEN TIME", "開放タイム"}.In(japanese), 26.0f, false);
    }
}

}  // namespace game
