// The draw loop, the stop patterns, the re-slot and the payout.
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "game/attractions/slot_links.hpp"
#include "game/attractions/slot_manager.hpp"
#include "game/media/bgm.hpp"
#include "game/media/music_player.hpp"
#include "game/media/se.hpp"
#include "game/state/event_log.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {
namespace {

// Progress of a card turn per step: the closing half and the opening half each run from 0 to 1 in
// about ten steps.
constexpr float kCardSpeed = 0.1f;

// While this holds, Slot leaves the stock untouched, so the waiting draws are delayed and not
// lost.
bool DrawsAreHeld(const GameContext& ctx) {
    const Globals& g = ctx.state.globals;
    return !g.canWinCoin || g.GetLottary() != LotteryKind::NONE || slot_links::JackpotHoldsDraws(ctx);
}

// Coins an outcome pays per unit of odds; 0 for the outcomes that pay something else.
int32_t CoinBase(int32_t win) {
    // The outcome's own number is the multiplier: an outcome numbered 8 pays 80 at odds 1 and 240
    // at odds 3. The seven and the ball fall to 0, which is how Payout gets past its coin branches
    // to theirs.
    switch (win) {
        case SlotOutcomes::SLOT_SLOT1:
        case SlotOutcomes::SLOT_SLOT2:
        case SlotOutcomes::SLOT_SLOT3:
        case SlotOutcomes::SLOT_SLOT4:
        case SlotOutcomes::SLOT_SLOT5:
        case SlotOutcomes::SLOT_SLOT6:
        case SlotOutcomes::SLOT_SLOT8:
        case SlotOutcomes::SLOT_SLOT9: return 10 * win;
        default: return 0;
    }
}

// These outcomes have a coin base as well, so Payout must ask this before it tests for a positive
// amount.
bool StartsFever(int32_t win) {
    return win == SlotOutcomes::SLOT_SLOT1 || win == SlotOutcomes::SLOT_SLOT3 || win == SlotOutcomes::SLOT_SLOT5 ||
           win == SlotOutcomes::SLOT_SLOT9;
}

}  // namespace

void SlotManager::Start() {
    ShowFeverCount();
    StartSequence(Slot());
}

eng::Task<> SlotManager::Slot() {
    for (;;) {
        // Cleared at the top of a pass, so the flag stays true through payout and goal bonus. If
        // another draw can start at once it turns true again with no wait between, so other
        // sequences see it false only when the stock is empty or draws are held.
        Ctx(*this).state.slot.isSlot = false;
        SetGoalBonus();
        if (stock[0] < 1 || DrawsAreHeld(Ctx(*this))) {
            co_await eng::NextStep();
            continue;
        }

        Ctx(*this).state.slot.isSlot = true;
        slot_links::PlaySE(Ctx(*this), SE::SE_SLOT_START);
        // Copied before DecreaseStock changes the stock; the payout further down still needs the
        // odds of this draw.
        const int32_t nowStockOdds = stock[0];
        StartSequence(SetNowStock(stock[0]));
        DecreaseStock();
        // Counted down before the outcome, so the draw that ends a fever is a normal one.
        if (Ctx(*this).state.globals.slotMode() == Globals::SLOT_MODE_FEVER) DecreaseFever();
        // Read after the countdown. A fresh count of 20 gives twenty fever draws, showing 19 down
        // to 0; the next one reaches -1, which resets the count and makes that draw normal.
        const int32_t mode = Ctx(*this).state.globals.slotMode();
        Ctx(*this).events.Record("slot.draw").Int("odds", nowStockOdds).Int("mode", mode);

        TurnCard(0, 0, true);
        co_await eng::WaitSeconds(0.1f);
        TurnCard(2, 0, true);
        co_await eng::WaitSeconds(0.1f);
        TurnCard(1, 0, true);
        co_await eng::WaitSeconds(1.0f);

        const int32_t win = GetRandomSlot();
        // The outcome is already fixed; the faces only present it. RunStopPattern and ReSlot take
        // them by reference, so both must be awaited here while this frame keeps the object alive.
        SlotPresentation faces = ChooseSlotFaces(win, mode, Rng());
        co_await RunStopPattern(faces);
        if (faces.isReSlot) co_await ReSlot(win, faces);

        Ctx(*this).events.Record("slot.outcome")
            .Int("outcome", win)
            .Int("mode", mode)
            .Int("odds", nowStockOdds)
            .Int("coins", CoinBase(win) * nowStockOdds)
            .Bool("reslot", faces.isReSlot)
            .Int("pattern", static_cast<int32_t>(faces.pattern));
        co_await Payout(win, nowStockOdds);
        co_await eng::NextStep();
    }
}

// Copies the shared state into a SlotDrawState, lets the free function draw from it, and writes
// back only the two force flags, the fields a draw may use up.
int32_t SlotManager::GetRandomSlot() {
    Globals& globals = Ctx(*this).state.globals;
    SlotDrawState state;
    state.slotMode = globals.slotMode();
    state.forceSeven = globals.forceSeven;
    state.forceFever = globals.forceFever;
    state.fieldBall = globals.fieldBall();
    state.coin = Ctx(*this).state.wallet.Balance();
    // The game:: qualifier is needed: inside the class the plain name finds this member function
    // first.
    const int32_t win = game::GetRandomSlot(state, Rng());
    globals.forceSeven = state.forceSeven;
    globals.forceFever = state.forceFever;
    return win;
}

// Returns once the cards have stopped and been held for 1.7 s. From the left card's stop that
// makes 2.5 s for Plain, 3.3 s for Reach, 5.5 s for MiddleRespin and 4.7 s for RightRespin.
eng::Task<> SlotManager::RunStopPattern(const SlotPresentation& faces) {
    TurnCard(0, faces.slotCardFake1, true);
    switch (faces.pattern) {
        case SlotStopPattern::Plain:
            co_await eng::WaitSeconds(0.4f);
            TurnCard(2, faces.slotCardFake3, true);
            co_await eng::WaitSeconds(0.4f);
            TurnCard(1, faces.slotCardFake2, true);
            break;
        case SlotStopPattern::Reach:
            co_await eng::WaitSeconds(0.4f);
            TurnCard(2, faces.slotCardFake3, true);
            co_await eng::WaitSeconds(1.2f);
            TurnCard(1, faces.slotCardFake2, true);
            break;
        case SlotStopPattern::MiddleRespin:
            co_await eng::WaitSeconds(0.4f);
            TurnCard(2, faces.slotCardFake3, true);
            co_await eng::WaitSeconds(1.2f);
            TurnCard(1, OtherSlotFace(faces.slotCardFake1, Rng()), true);
            co_await eng::WaitSeconds(1.0f);
            TurnCard(1, 0, true);
            co_await eng::WaitSeconds(1.2f);
            TurnCard(1, faces.slotCardFake2, true);
            break;
        case SlotStopPattern::RightRespin:
            co_await eng::WaitSeconds(0.4f);
            TurnCard(2, OtherSlotFace(faces.slotCardFake1, Rng()), true);
            co_await eng::WaitSeconds(0.4f);
            // The middle card takes the left card's face, not slotCardFake2, so this pattern suits
            // only faces whose left and middle are equal.
            TurnCard(1, faces.slotCardFake1, true);
            co_await eng::WaitSeconds(1.0f);
            TurnCard(2, 0, true);
            co_await eng::WaitSeconds(1.2f);
            TurnCard(2, faces.slotCardFake3, true);
            break;
    }
    co_await eng::WaitSeconds(1.7f);
}

// Steps all three cards together, first a random number of times for suspense, then on until they
// show the outcome. It changes the caller's faces as it goes.
eng::Task<> SlotManager::ReSlot(int32_t win, SlotPresentation& faces) {
    co_await eng::WaitSeconds(0.5f);
    const int max = Rng().Range(1, 10);
    for (int i = 0; i < max; ++i) {
        faces.slotCardFake1 = NextSlotFace(faces.slotCardFake1);
        TurnAllCards(0);
        co_await eng::WaitSeconds(0.5f);
        TurnAllCards(faces.slotCardFake1);
        co_await eng::WaitSeconds(0.5f);
    }
    // Slower steps until the faces reach the outcome; ten steps pass every face once.
    for (int i = 0; i < 10; ++i) {
        // From face 8 to outcome 3 the steps are 9, 10, 1, 2, 3. If the first run already ended on
        // the outcome, the cards go all the way round, because the face advances before it is
        // compared.
        faces.slotCardFake1 = NextSlotFace(faces.slotCardFake1);
        TurnAllCards(0);
        co_await eng::WaitSeconds(0.5f);
        TurnAllCards(faces.slotCardFake1);
        const float settle = Rng().Range(1.0f, 1.5f);
        co_await eng::WaitSeconds(settle);
        if (faces.slotCardFake1 == win) {
            co_await eng::WaitSeconds(1.0f);
            break;
        }
    }
    faces.slotCardFake2 = faces.slotCardFake3 = faces.slotCardFake1;
}

// The caller awaits this, so no new draw starts until the prize is booked and a goal bonus,
// including the player's pick, is over. An outcome that matches no branch pays nothing and returns
// at once.
eng::Task<> SlotManager::Payout(int32_t win, int32_t odds) {
    Globals& globals = Ctx(*this).state.globals;
    const int32_t amount = CoinBase(win) * odds;
    if (StartsFever(win)) {
        // The fever news goes to the info panel ahead of the amount.
        globals.AddWin(Globals::COIN_1_SILVER, amount);
        slot_links::PlaySE(Ctx(*this), SE::SE_WIN_COIN);
        // In the special mode ChangeFeverCount would find no running fever and switch the mode to
        // fever, cutting the special mode short, so such a win pays coins only.
        if (globals.slotMode() != Globals::SLOT_MODE_SPECIAL) ChangeFeverCount();
        slot_links::PostInfo(Ctx(*this), -amount);
        co_await eng::WaitSeconds(2.0f);
        co_await AddGoalBonus();
    } else if (amount > 0) {
        slot_links::PostInfo(Ctx(*this), -amount);
        globals.AddWin(Globals::COIN_1_SILVER, amount);
        slot_links::PlaySE(Ctx(*this), SE::SE_WIN_COIN);
        co_await eng::WaitSeconds(1.0f);
        co_await AddGoalBonus();
    } else if (win == SLOT_SLOT7) {
        slot_links::PostInfo(Ctx(*this), INFO_SPECIAL_MODE);
        // The fever count is left as it is. Slot counts down only in fever mode, so the remaining
        // draws are kept while the special mode lasts.
        globals.setSlotMode(Globals::SLOT_MODE_SPECIAL);
        slot_links::ResetContinueChance(Ctx(*this));
        slot_links::PlaySE(Ctx(*this), SE::SE_WIN_COIN);
        co_await eng::WaitSeconds(1.0f);
        Ctx(*this).music.PlayBGM(BGM::BGM_MAIN);  // turns into the special mode's tune
    } else if (win == SLOT_BALL) {
        globals.setBallBuf(globals.ballBuf() + 1);
        slot_links::PlaySE(Ctx(*this), SE::SE_WIN_COIN);
        co_await eng::WaitSeconds(1.0f);
    }
}

// Fakes a flip by narrowing the card's x scale towards 0, swapping the sprite and widening it
// again. The index must be 0 to 2 and the type 0 to 10, as both are used directly as array
// positions.
eng::Task<> SlotManager::CardRotate(int index, int type, float spd, bool isSE) {
    if (isSE) slot_links::PlaySE(Ctx(*this), SE::SE_CARD_TURN);
    eng::GameObject* card = slotObj[static_cast<size_t>(index)];
    if (!card) co_return;
    float t = 0.0f;
    while (t <= 1.0f) {
        card->SetLocalScale(eng::vec3(Facilities::movePos(t, CARD_SCALE, 0.0f), CARD_SCALE, CARD_SCALE));
        co_await eng::NextStep();
        t += spd;
    }
    // Swapped between the two halves, when the card is at its narrowest and the change of face
    // does not show.
    if (auto* sprite = card->GetComponent<eng::SpriteRenderer>()) sprite->sprite = slotSprite[static_cast<size_t>(type)];
    t = 0.0f;
    while (t <= 1.0f) {
        card->SetLocalScale(eng::vec3(Facilities::movePos(t, 0.0f, CARD_SCALE), CARD_SCALE, CARD_SCALE));
        co_await eng::NextStep();
        t += spd;
    }
    // Adding up spd need not land exactly on 1, so the resting scale is written outright.
    card->SetLocalScale(eng::vec3(CARD_SCALE));
}

void SlotManager::TurnCard(int index, int type, bool isSE) {
    eng::SequenceHandle& turn = cardTurns_[static_cast<size_t>(index)];
    // Two turns of one card would fight over its scale and sprite. The new turn starts from full
    // width, so it does not matter how narrow the stopped one left the card.
    turn.Stop();
    turn = StartSequence(CardRotate(index, type, kCardSpeed, isSE));
}

void SlotManager::TurnAllCards(int type) {
    // One sound for the three cards turning together.
    TurnCard(0, type, true);
    TurnCard(1, type, false);
    TurnCard(2, type, false);
}

}  // namespace game
