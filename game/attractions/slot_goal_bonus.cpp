// The goal bonus: a lamp for every coin-paying draw; the eighth opens the bonus panels, the
// player picks one and it turns over to a prize.
#include "engine/core/random.hpp"
#include "engine/sequence/tween.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/attractions/slot_links.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/media/se.hpp"
#include "game/state/event_log.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {
namespace {

eng::ui::UiImage* ImageOf(eng::GameObject* o) { return o ? o->GetComponent<eng::ui::UiImage>() : nullptr; }
// The holder is the lamp's parent. A missing lamp, parent or image gives null, which the setters
// below ignore.
eng::ui::UiImage* HolderImageOf(eng::GameObject* lamp) { return lamp ? ImageOf(lamp->Parent()) : nullptr; }

void SetVisible(eng::ui::UiImage* image, bool visible) {
    if (image) image->visible = visible;
}
void SetColor(eng::ui::UiImage* image, eng::vec4 color) {
    if (image) image->color = color;
}

}  // namespace

// Rebuilds the lamps from the saved count: all go dark, then the first ones light up, so a count
// of 3 shows lamps 0 to 2. Slot calls this on each pass, idle ones included.
void SlotManager::SetGoalBonus() {
    for (eng::GameObject* lamp : goalBonusObj) {
        SetVisible(ImageOf(lamp), false);
        SetVisible(HolderImageOf(lamp), false);
    }
    for (int k = 0; k < GOAL_BONUS_LAMPS && k < Ctx(*this).state.globals.goalBonus; ++k) {
        SetVisible(ImageOf(goalBonusObj[static_cast<size_t>(k)]), true);
        SetVisible(HolderImageOf(goalBonusObj[static_cast<size_t>(k)]), true);
    }
}

void SlotManager::SelectPanel(int id) {
    // Only the first pick counts, since it replaces the -1 that marks an open choice. The field
    // starts at 0 and keeps the last pick, so taps outside the choice are dropped too.
    if (selectedPanel == -1 && id >= 0) selectedPanel = id;
}

eng::Task<> SlotManager::AddGoalBonus() {
    Globals& globals = Ctx(*this).state.globals;
    // A save from elsewhere may hold more lamps than there are; the next one is then the last.
    if (globals.goalBonus >= GOAL_BONUS_LAMPS) globals.goalBonus = GOAL_BONUS_LAMPS - 1;
    if (globals.goalBonus < 0) globals.goalBonus = 0;
    // The count before this win is the index of the new lamp: with 3 lit, lamp 3, the fourth, is
    // next. The limits above keep it within 0 to 7.
    eng::GameObject* lamp = goalBonusObj[static_cast<size_t>(globals.goalBonus)];
    eng::ui::UiImage* flash = ImageOf(lamp);
    SetVisible(flash, true);

    float t = 0.0f;
    while (t <= 1.0f) {
        SetColor(flash, eng::vec4(t, t, t, 1.0f));
        if (lamp) lamp->SetLocalScale(eng::vec3(Facilities::moveCos(t, 3.0f, 1.0f)));
        co_await eng::NextStep();
        t += 0.025f;
    }
    SetVisible(HolderImageOf(lamp), true);
    if (lamp) lamp->SetLocalScale(eng::vec3(1.0f));
    slot_links::PlaySE(Ctx(*this), SE::SE_STEP_UP);

    t = 0.0f;
    while (t <= 1.0f) {
        SetColor(flash, eng::vec4(1.0f - t, 1.0f - t, 1.0f - t, 1.0f));
        co_await eng::NextStep();
        t += 0.025f;
    }
    SetVisible(flash, false);
    // Raised only after the lamp's animation. Going from 6 to 7 ends here; going from 7 to 8
    // carries on to the panels.
    ++globals.goalBonus;
    Ctx(*this).events.Record("goalbonus.lamp").Int("lit", globals.goalBonus);
    if (globals.goalBonus < GOAL_BONUS_LAMPS) co_return;

    // The count restarts now, but the lamps stay lit while the panels are out: the draw loop is
    // waiting for this sequence and redraws nothing until the end.
    globals.goalBonus = 0;
    slot_links::PlaySE(Ctx(*this), SE::SE_BINGO_LINE);
    eng::ui::UiImage* burst = ImageOf(goalBonusFlash);
    t = 0.0f;
    while (t <= 1.0f) {
        const float s = Facilities::moveBezier(3, t, 1.0f, 3.0f);
        SetColor(burst, eng::vec4(1.0f, 1.0f, 1.0f, 1.0f - t));
        goalBonusFlash->SetLocalScale(eng::vec3(s));
        co_await eng::NextStep();
        t += 0.025f;
    }
    SetColor(burst, eng::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    co_await eng::WaitSeconds(1.0f);

    // The panel picked last time still shows its prize, so every panel is turned to its back
    // before the group comes into view.
    for (eng::GameObject* panel : goalBonusPanelObj)
        if (auto* image = ImageOf(panel)) image->SetSprite(goalBonusSprite[0]);
    eng::GameObject* group = goalBonusPanelObj.empty() ? nullptr : goalBonusPanelObj.front()->Parent();
    eng::ui::UiRect* groupRect = group ? group->GetComponent<eng::ui::UiRect>() : nullptr;
    if (group) group->SetActive(true);

    t = 0.0f;
    while (t <= 1.0f) {
        if (groupRect) groupRect->anchoredPosition.y = Facilities::moveBezier(3, t, PANEL_OUT_Y, PANEL_IN_Y);
        co_await eng::NextStep();
        t += 0.05f;
    }

    // Taps that came while the panels were still sliding in are not picks.
    selectedPanel = -1;
    waitingForPick_ = true;
    auto picked = [this] { return selectedPanel >= 0; };
    // There is no time limit: the draw loop stands still until SelectPanel stores a pick.
    co_await eng::WaitUntil(picked);
    waitingForPick_ = false;

    // An id beyond the last panel leaves the panel null; the turning is then not shown, but the
    // prize is still drawn and paid.
    const bool validPick = static_cast<size_t>(selectedPanel) < goalBonusPanelObj.size();
    eng::GameObject* panel = validPick ? goalBonusPanelObj[static_cast<size_t>(selectedPanel)] : nullptr;
    slot_links::PlaySE(Ctx(*this), SE::SE_CARD_OPEN);
    t = 0.0f;
    while (t <= 1.0f) {
        if (panel) panel->SetLocalScale(eng::vec3(Facilities::moveCos(t, PANEL_SCALE, 0.0f), PANEL_SCALE, PANEL_SCALE));
        co_await eng::NextStep();
        t += 0.02f;
    }

    // The pick only chooses which panel turns; the prize is drawn on its own.
    const int32_t prize = Rng().Range(PRIZE_COINS, PRIZE_BINGO_CHANCE + 1);
    // The prize number is also the sprite index, 1 to 4, as 0 is the back. Set while the panel is
    // narrowed to almost nothing, so the change does not show.
    if (auto* image = ImageOf(panel)) image->SetSprite(goalBonusSprite[static_cast<size_t>(prize)]);
    slot_links::PlaySE(Ctx(*this), SE::SE_CARD_OPENED);
    Ctx(*this).events.Record("goalbonus.prize").Int("prize", prize).Int("panel", selectedPanel);

    // The prize's face turns towards the player over 20 steps and comes to rest square on.
    auto turnBack = [panel](float width) {
        if (panel) panel->SetLocalScale(eng::vec3(width, PANEL_SCALE, PANEL_SCALE));
    };
    co_await eng::Tween(0.0f, PANEL_SCALE, PANEL_TURN_BACK_STEPS, eng::ease::InOutCos, turnBack);
    co_await eng::WaitSeconds(2.0f);

    // Coins go to the win counter at once, while the other prizes only queue a lottery. The
    // default case is PRIZE_BINGO_CHANCE.
    switch (prize) {
        case PRIZE_COINS: globals.AddWin(Globals::COIN_1_SILVER, GOAL_BONUS_COINS); break;
        case PRIZE_BIG_JPC: QueueLottery(Ctx(*this), LotteryKind::BIG_JPC, "goalbonus"); break;
        case PRIZE_SQUARE_JPC: QueueLottery(Ctx(*this), LotteryKind::SQUARE_JPC, "goalbonus"); break;
        default: QueueLottery(Ctx(*this), LotteryKind::BINGO_CHANCE, "goalbonus"); break;
    }
    co_await eng::WaitSeconds(1.0f);

    t = 0.0f;
    while (t <= 1.0f) {
        if (groupRect) groupRect->anchoredPosition.y = Facilities::moveCos(t, PANEL_IN_Y, PANEL_OUT_Y);
        co_await eng::NextStep();
        t += 0.05f;
    }
    // With the count back at 0 this puts out all eight lamps, once the panels have left the
    // screen.
    SetGoalBonus();
}

}  // namespace game
