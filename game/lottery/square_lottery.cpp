/*
 * Runs one square lottery as a coroutine while ball contacts arrive from outside it. LotManager
 * drops the balls, polls their heights step by step through CollectFinished and decides when each
 * phase ends; meanwhile the panels call TouchPanel, which asks board_ whether a contact lights
 * anything and pays for it. The two sides meet in the lighting count of board_ and in coinsPaid_,
 * which has to grow with each AddWin for the final record to add up.
 */
#include "game/lottery/square_lottery.hpp"

#include "engine/core/clock.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/lottery/square_pocket.hpp"
#include "game/media/bgm.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/music_player.hpp"
#include "game/media/se.hpp"
#include "game/state/game_context.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

void PlaySE(const eng::Component& host, int32_t id) {
    if (SE* se = Ctx(host).se) se->PlaySE(id);
}

void Show(DigitSystem* digit, int32_t value) {
    if (digit) digit->value = value;
}

}  // namespace

eng::Task<> SquareLottery::PlayLottery() { co_await LotManager(); }

// Panels and board_ are reset together, since clearing only one would leave the lights and the
// count disagreeing. LotManager calls this again at its start, so it does not depend on
// PrepareLottery having run.
void SquareLottery::ResetColor() {
    for (SquarePocket* panel : panels)
        if (panel) panel->SetResetCounter();
    board_.Reset();
}

void SquareLottery::TouchPanel(SquarePocket& panel) {
    // board_ alone decides whether a contact counts. One that lights nothing returns before any
    // flash, coin, sound or record.
    const square::PanelLight light = board_.Touch(panel.panelIndex);
    if (!light.lit) return;
    panel.Flash(square::PanelColor(light.layer));
    Ctx(*this).state.globals.AddWin(Globals::COIN_1_SILVER, light.coins);
    coinsPaid_ += light.coins;
    PlaySE(*this, SE::SE_JPC_PIRON);
    Ctx(*this).events.Record("square.panel").Int("index", panel.panelIndex).Int("layer", light.layer);
}

void SquareLottery::Drop(int slot) {
    if (!ballPrefab) return;
    // The slot has to be free, because its old pointer is simply overwritten. LotManager uses
    // slots 0 and 1 for the chance and each later slot once.
    ball[static_cast<size_t>(slot)] =
        &GetScene().Instantiate(*ballPrefab, square::SPAWN_POINT, eng::quat(1.0f, 0.0f, 0.0f, 0.0f));
    droppedAt_[static_cast<size_t>(slot)] = Time().GameTime();
}

int SquareLottery::CollectFinished(int count, bool pay) {
    int left = 0;
    for (int k = 0; k < count; ++k) {
        // A reference into the array, so the null set below empties the slot itself and the same
        // ball is not counted again on the next step. A ball exactly at EXIT_HEIGHT already counts
        // as gone.
        eng::GameObject*& b = ball[static_cast<size_t>(k)];
        if (!b || b->Position().y > square::EXIT_HEIGHT) continue;
        ++finishBallCounter;
        ++left;
        if (pay) {
            totalJP += square::BALL_OUT_COINS;
            Ctx(*this).state.globals.AddWin(Globals::COIN_1_SILVER, square::BALL_OUT_COINS);
            coinsPaid_ += square::BALL_OUT_COINS;
        }
        Ctx(*this).events.Record("lottery.ball")
            .Str("machine", "square")
            .Int("ball", k)
            .Num("seconds", Time().GameTime() - droppedAt_[static_cast<size_t>(k)]);
        GetScene().Destroy(*b);
        b = nullptr;
        PlaySE(*this, SE::SE_JPC_FINISH);
    }
    return left;
}

eng::Task<> SquareLottery::LotManager() {
    running_ = true;
    coinsPaid_ = 0;
    outcome_ = SquareOutcome{};
    const double startedAt = Time().GameTime();
    // Phase 1: the square jackpot chance.
    ResetColor();
    if (jpcParent) jpcParent->SetActive(true);
    Show(panelDigit, square::PANEL_COUNT);
    Show(jackpotDigit, 0);
    ball.fill(nullptr);
    finishBallCounter = 0;
    totalJP = 0;
    Drop(0);
    co_await eng::WaitSeconds(SECOND_BALL_DELAY);
    Drop(1);
    for (;;) {
        Show(panelDigit, square::PANEL_COUNT - board_.HitCounter());
        CollectFinished(square::CHANCE_BALLS, false);
        // Collecting comes first so that this test sees the balls that left in this very step.
        if (!square::ChanceGoesOn(finishBallCounter, board_.HitCounter())) break;
        co_await eng::NextStep();
    }

    int32_t jackpot = 0;
    outcome_.chanceLit = board_.HitCounter();
    outcome_.completed = board_.Complete();
    // Kept before phase 2 so the end record can split the lottery by phase: with 64 lightings here
    // and 70 at the end, jackpotLit is 6.
    const int32_t chanceCoins = coinsPaid_;
    if (board_.Complete()) {
        PlaySE(*this, SE::SE_THUNDER);
        Ctx(*this).state.info.Post(21);
        Ctx(*this).music.StopBGM();
        Ctx(*this).events.Record("square.complete").Int("out", finishBallCounter).Int("lit", board_.HitCounter());
        co_await eng::WaitSeconds(RESULT_PAUSE);

        // Phase 2: the square jackpot.
        Ctx(*this).music.PlayBGM(BGM::BGM_SJP);
        co_await eng::WaitSeconds(JACKPOT_MUSIC_LEAD);
        // finishBallCounter carries over from the chance: if one of its two balls had already been
        // collected, the loop below waits for the other 11 and totalJP ends at 1100. Balls that
        // fall during these pauses stay in their slots until that loop collects and pays them.
        for (int k = square::CHANCE_BALLS; k < square::BALL_COUNT; ++k) {
            Drop(k);
            co_await eng::WaitSeconds(JACKPOT_BALL_INTERVAL);
        }
        totalJP = 0;
        for (;;) {
            CollectFinished(square::BALL_COUNT, true);
            Show(jackpotDigit, square::Jackpot(totalJP, board_.HitCounter()));
            Show(panelDigit, board_.HitCounter() - square::PANEL_COUNT);
            if (finishBallCounter > square::BALL_COUNT - 1) break;
            co_await eng::NextStep();
        }
        jackpot = square::Jackpot(totalJP, board_.HitCounter());
        // The jackpot is only announced here. TouchPanel and CollectFinished have already passed
        // the coins to AddWin, one event at a time.
        Ctx(*this).state.info.Post(-jackpot);
        Ctx(*this).state.jackpot.jackpotNum = jackpot;
        Ctx(*this).state.jackpot.jackpotType = 0;
        co_await eng::WaitSeconds(RESULT_PAUSE);
    } else {
        if (const auto post = square::ChanceEndPost(board_.HitCounter())) Ctx(*this).state.info.Post(*post);
        co_await eng::WaitSeconds(RESULT_PAUSE);
    }

    if (jpcParent) jpcParent->SetActive(false);
    outcome_.lit = board_.HitCounter();
    outcome_.coins = coinsPaid_;
    outcome_.jackpot = jackpot;
    outcome_.seconds = Time().GameTime() - startedAt;
    // What each phase lit and paid: the chance's panels at 3 coins, then the jackpot's balls and
    // further lightings.
    Ctx(*this).events.Record("square.end")
        .Int("coins", coinsPaid_)
        .Int("jackpot", jackpot)
        .Int("lit", board_.HitCounter())
        .Bool("completed", outcome_.completed)
        .Int("chanceLit", outcome_.chanceLit)
        .Int("chanceCoins", chanceCoins)
        .Int("jackpotLit", board_.HitCounter() - outcome_.chanceLit)
        .Int("jackpotCoins", coinsPaid_ - chanceCoins)
        .Num("seconds", outcome_.seconds);
    // Cleared last, after the result pause and the record, because the front gate's keeper reads
    // running() to know that a lottery is on.
    running_ = false;
}

}  // namespace game
