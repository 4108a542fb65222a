/*
 * Runs one big reel lottery from title to payout as a single coroutine, LotManager, with two
 * helper sequences beside it. JackpotUp raises jackpot while the ball rides; DeleteBall outlives
 * the lottery to bring the reel back to speed and remove the ball. The coroutine learns the result
 * by polling dividend, which a pocket's trigger writes, so the result fields are reset before the
 * ball is created. The climb is stopped before the award is worked out, and the award then decides
 * the coins, the queued square chance and the jackpot announcement.
 */
#include "game/lottery/big_reel_lottery.hpp"

#include "engine/core/clock.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/lottery/big_reel_drum.hpp"
#include "game/media/bgm.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/music_player.hpp"
#include "game/media/se.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

void PlaySE(const eng::Component& host, int32_t id) {
    if (SE* se = Ctx(host).se) se->PlaySE(id);
}

}  // namespace

int BigReelLottery::PocketsEntered() const {
    int n = 0;
    // Each pass clears the lowest set bit, so the loop runs once per pocket: pockets 2 and 4 give
    // binary 10100, then 10000, then 0, a count of 2.
    for (uint32_t bits = pocketsEntered; bits; bits &= bits - 1) ++n;
    return n;
}

eng::Task<> BigReelLottery::PlayLottery() { co_await LotManager(); }

void BigReelLottery::ScaleTitle(float s) {
    if (bigJackpotObj) bigJackpotObj->SetLocalScale(eng::vec3(s));
}

eng::Task<> BigReelLottery::JackpotUp() {
    big_reel::ClimbingJackpot climb;
    climb.jackpot = jackpot;
    for (;;) {
        const bool goesOn = climb.Increase();
        // Stored even when the climb is over, though the digits are then left at the previous
        // value.
        jackpot = climb.jackpot;
        if (!goesOn) co_return;
        if (jackpotDigit) jackpotDigit->value = jackpot;
        co_await eng::WaitSeconds(big_reel::ClimbingJackpot::INTERVAL);
    }
}

eng::Task<> BigReelLottery::DeleteBall(eng::GameObject* ball) {
    co_await eng::WaitSeconds(BALL_REMOVAL_DELAY);
    // Comes before the test on the ball, so the reel regains speed even if there is no ball left
    // to remove.
    if (lot03Scpt) lot03Scpt->SetSpeedUp();
    if (ball && !ball->IsDestroyed()) GetScene().Destroy(*ball);
}

eng::Task<> BigReelLottery::LotManager() {
    running_ = true;
    // 1. The title zooms in.
    jackpot = big_reel::ClimbingJackpot::START;
    if (jackpotDigit) jackpotDigit->value = jackpot;
    if (bigJackpotObj) bigJackpotObj->SetActive(true);
    for (float t = 0.0f; t <= 1.0f; t += TITLE_STEP) {
        ScaleTitle(Facilities::moveBezier(3, t, 0.0f, 1.0f));
        co_await eng::NextStep();
    }
    // Twenty float additions of 0.05 may not give exactly 1, so the full size is set outright.
    ScaleTitle(1.0f);
    co_await eng::WaitSeconds(TITLE_PAUSE);

    // 2. The ball is released; the jackpot starts climbing.
    if (lot03Scpt) lot03Scpt->SetDefault();
    // A result left from the last lottery would end the wait in step 3 at once.
    dividend = DIVIDEND::NONE;
    landedPocket = -1;
    pocketsEntered = 0;
    landSeconds = 0.0;
    eng::GameObject* ball = nullptr;
    if (ballPrefab)
        ball = &GetScene().Instantiate(*ballPrefab, big_reel::SPAWN_POINT, eng::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const double releasedAt = Time().GameTime();
    PlaySE(*this, SE::SE_JPC_START);
    climbing_ = StartSequence(JackpotUp());

    // 3. Until a pocket reports the landing.
    while (dividend == DIVIDEND::NONE) co_await eng::NextStep();

    // 4. The landing.
    if (lot03Scpt) lot03Scpt->Stop();
    PlaySE(*this, SE::SE_JPC_HIT);
    climbing_.Stop();
    const big_reel::Award award = big_reel::AwardOf(dividend, jackpot);
    if (award.coins > 0) Ctx(*this).state.globals.AddWin(Globals::COIN_1_SILVER, award.coins);
    if (award.info) Ctx(*this).state.info.Post(*award.info);
    if (award.queueSquareChance) QueueLottery(Ctx(*this), LotteryKind::SQUARE_JPC, "big_jpc.award");
    if (award.announceJackpot) {
        Ctx(*this).state.jackpot.jackpotNum = jackpot;
        Ctx(*this).state.jackpot.jackpotType = 1;
        PlaySE(*this, SE::SE_THUNDER);
    }
    const double seconds = Time().GameTime() - releasedAt;
    landSeconds = seconds;
    Ctx(*this).events.Record("lottery.ball")
        .Str("machine", "big")
        .Int("pocket", landedPocket)
        .Str("dividend", big_reel::DividendName(dividend))
        .Num("seconds", seconds);
    Ctx(*this).events.Record("big.land").Str("dividend", big_reel::DividendName(dividend)).Int("jackpot", jackpot);

    // 5. The result stands for a while.
    co_await eng::WaitSeconds(MUSIC_STOP_DELAY);
    Ctx(*this).music.StopBGM();
    // With the 0.5 s before the music stops, the result stands for 3 s before the title shrinks.
    co_await eng::WaitSeconds(RESULT_PAUSE);

    // 6. The title zooms out.
    if (bigJackpotObj) bigJackpotObj->SetActive(true);
    for (float t = 0.0f; t <= 1.0f; t += TITLE_STEP) {
        ScaleTitle(Facilities::moveBezier(3, t, 1.0f, 0.0f));
        co_await eng::NextStep();
    }
    ScaleTitle(0.0f);

    // 7. The ball goes a little later, when the reel picks up speed again.
    StartSequence(DeleteBall(ball));
    // What the landing paid and why: the pocket, how long the ball rode, the jackpot it stopped at
    // (whether or not it won it) and whether a square chance was queued.
    Ctx(*this).events.Record("big.end")
        .Str("dividend", big_reel::DividendName(dividend))
        .Int("coins", award.coins)
        .Int("pocket", landedPocket)
        .Num("rideSeconds", seconds)
        .Int("jackpotAtLanding", jackpot)
        .Bool("squareQueued", award.queueSquareChance);
    // DeleteBall is not awaited and still has its 2 s pause to run, so the lottery counts as over
    // before the ball is removed.
    running_ = false;
}

}  // namespace game
