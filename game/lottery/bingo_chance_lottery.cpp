/*
 * Runs a bingo lottery from the dropped ball to the recorded result, as coroutines that wait on
 * state shared with the pocket triggers and the card. Both programmes clear isNext, drop a ball,
 * sleep until isNext is set and then read hitPocket. TakePocket follows at once, so that a ball
 * still rattling in its pocket is not counted again. The card may then leave a negative hitPocket,
 * which sends LotManager into a second drop. DeleteBall runs as a sequence of its own, so the
 * lottery does not wait for the ball to vanish.
 */
#include "game/lottery/bingo_chance_lottery.hpp"

#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/bingo.hpp"
#include "game/lottery/bingo_machine_layout.hpp"
#include "game/lottery/continue_chance.hpp"
#include "game/media/se.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

// 720 steps of half a degree make 360. If the wheel's speed changed without the step count, the
// grade-up's random wait would no longer span exactly one turn and would favour some pockets.
static_assert(BingoChanceLottery::WHEEL_TURN_STEPS * bingo_machine::WHEEL_STEP_DEGREES == 360.0f, "one turn of the wheel");

void PlaySe(GameContext& ctx, int32_t id) {
    if (SE* se = ctx.se) se->PlaySE(id);
}

}  // namespace

eng::Task<> BingoChanceLottery::PlayLottery() {
    PrepareLottery();
    if (Ctx(*this).state.globals.slotMode() == Globals::SLOT_MODE_SPECIAL) {
        co_await ContinueChance();
    } else {
        co_await LotManager();
    }
}

void BingoChanceLottery::PrepareLottery() {
    if (Ctx(*this).state.globals.slotMode() == Globals::SLOT_MODE_SPECIAL) {
        SetContinueChance();
    } else {
        SetDefaultPocket();
    }
}

void BingoChanceLottery::ShowFace(int pocketIndex, int32_t face) {
    // A face the machine has no picture for (only a damaged wheel could ask) leaves the pocket as it was.
    if (face < 0 || face >= FACE_COUNT) return;
    // The face is noted even when the pocket has no renderer, so FaceOf still answers. The index
    // here counts from 0, while FaceOf takes pockets from 1.
    faces_[static_cast<size_t>(pocketIndex)] = face;
    if (eng::SpriteRenderer* renderer = pocketSpriteObj[static_cast<size_t>(pocketIndex)])
        renderer->sprite = pocketSprite[static_cast<size_t>(face)];
}

int32_t BingoChanceLottery::FaceOf(int pocket) const {
    return pocket >= 1 && pocket <= POCKET_COUNT ? faces_[static_cast<size_t>(pocket - 1)] : -1;
}

void BingoChanceLottery::SetDefaultPocket() {
    for (int k = 0; k < POCKET_COUNT; ++k) ShowFace(k, k);
}

void BingoChanceLottery::SetGradeUpChance() {
    for (int k = 0; k < POCKET_COUNT; ++k) ShowFace(k, GRADE_UP_FACES[static_cast<size_t>(k)]);
}

void BingoChanceLottery::SetContinueChance() {
    const BingoChanceState::Wheel& wheel = Ctx(*this).state.bingoChance.continueChancePocket;
    for (int k = 0; k < POCKET_COUNT; ++k) ShowFace(k, wheel[static_cast<size_t>(k)]);
}

// Hands back an id, not a pointer, because the ball may be gone by the time a waiting sequence
// resumes. The drop time is kept for the seconds TakePocket records.
uint64_t BingoChanceLottery::DropBall() {
    droppedAt_ = Time().GameTime();
    if (!ballPrefab) return 0;
    eng::GameObject& ball = GetScene().Instantiate(*ballPrefab, bingo_machine::SPAWN_POINT, ballPrefab->LocalRotation());
    return ball.Id();
}

bool BingoChanceLottery::IsSpent(const eng::GameObject& body) const {
    // Unused slots hold 0, and so does the entry of a drop made without a template, so 0 must not
    // match a body.
    for (uint64_t id : spent_)
        if (id != 0 && id == body.Id()) return true;
    return false;
}

void BingoChanceLottery::TakePocket(uint64_t ballId, int32_t pocket) {
    // The two slots are used in turn: a grade-up's second ball takes the other slot and leaves the
    // first ball marked while it is still being removed.
    spent_[nextSpent_] = ballId;
    nextSpent_ = (nextSpent_ + 1) % spent_.size();
    Ctx(*this).events.Record("lottery.ball").Str("machine", KindName(Kind())).Int("pocket", pocket).Num("seconds", Time().GameTime() - droppedAt_);
}

eng::Task<> BingoChanceLottery::LotManager() {
    GameContext& ctx = Ctx(*this);
    BingoChanceState& lot = ctx.state.bingoChance;
    const BingoChanceState* watched = &lot;
    const auto pocketEntered = [watched] { return watched->isNext; };
    // Cleared before the drop, since a flag left from an earlier ball would end the wait below at
    // once.
    lot.isNext = false;
    lot.hitPocket = -1;
    if (bingoScpt) bingoScpt->ShowForceBingo(true);
    last_ = ChanceRecord{};
    const uint64_t first = DropBall();
    co_await eng::WaitUntil(pocketEntered);
    TakePocket(first, lot.hitPocket);
    // Saved before the card is asked, because the card's answer may overwrite hitPocket.
    last_.firstPocket = lot.hitPocket;
    PlaySe(ctx, SE::SE_BINGO_POCKET_IN);
    co_await eng::WaitSeconds(POCKET_IN_SECONDS);
    if (bingoScpt) co_await bingoScpt->SetNewNumber(lot.hitPocket);
    StartSequence(DeleteBall(first));

    if (lot.hitPocket < 0) {
        // The card found the number open already: a second ball decides the cell's new dividend.
        SetGradeUpChance();
        // The card sends cell c as -1 - c, so that cell 0 is negative too: -1 gives cell 0 and -5
        // gives cell 4. It is decoded before the second ball overwrites hitPocket.
        const int hitIndex = -1 - lot.hitPocket;
        last_.gradeUpCell = hitIndex;
        // A range of 1 or less means no wait and no random draw. Otherwise 90 steps, for example,
        // let the wheel turn 45 degrees further before the drop.
        last_.waitSteps = gradeUpWaitRange > 1 ? Rng().Range(0, gradeUpWaitRange) : 0;
        for (int step = 0; step < last_.waitSteps; ++step) co_await eng::NextStep();
        const uint64_t second = DropBall();
        // The flag may still be set from the first ball. There is no wait between the drop and
        // this reset, so the new ball's report is not lost.
        lot.isNext = false;
        co_await eng::WaitUntil(pocketEntered);
        TakePocket(second, lot.hitPocket);
        last_.secondPocket = lot.hitPocket;
        PlaySe(ctx, SE::SE_BINGO_POCKET_IN);
        if (bingoScpt) co_await bingoScpt->GradeUp(lot.hitPocket, hitIndex);
        StartSequence(DeleteBall(second));
    }
    SetDefaultPocket();
    if (bingoScpt) bingoScpt->ShowForceBingo(false);
    // Comes last because it reads the card's lastDraw, which has to cover the grade-up as well.
    RecordEnd();
}

void BingoChanceLottery::RecordEnd() const {
    EventLine line = Ctx(*this).events.Record("bingo.end");
    line.Int("number", last_.firstPocket);
    if (!bingoScpt) return;
    const Bingo::DrawReport& r = bingoScpt->lastDraw;
    std::string lines, lineCoins;
    for (int k = 0; k < BingoCard::LINE_COUNT; ++k) {
        // Bit k of the mask stands for line k. A mask of 5 gives "0,2", and lineCoins lists the
        // coins of those lines in the same order.
        if (!(r.drawn.lines & (1u << k))) continue;
        if (!lines.empty()) lines += ',', lineCoins += ',';
        lines += std::to_string(k);
        lineCoins += std::to_string(r.lineCoins[static_cast<size_t>(k)]);
    }
    const char* kind = r.drawn.kind == DrawnNumber::Kind::Opened        ? "opened"
                       : r.drawn.kind == DrawnNumber::Kind::AlreadyOpen ? "open_already"
                       : r.drawn.kind == DrawnNumber::Kind::AlreadyJpc  ? "jpc_already"
                                                                        : "not_on_card";
    line.Str("drawn", kind)
        .Int("cell", r.drawn.cell)
        .Int("dividend", static_cast<int>(r.dividend))
        .Str("lines", lines)
        .Str("lineCoins", lineCoins)
        .Int("bonus", r.drawn.bonus)
        .Int("coins", r.coins)
        .Int("jpc", r.drawn.jpcCount);
    // secondPocket stays -1 unless a second ball was taken, so a plain draw carries no grade-up
    // fields.
    if (last_.secondPocket >= 0)
        line.Int("gradeUpFirst", last_.firstPocket)
            .Int("gradeUpSecond", last_.secondPocket)
            .Int("gradeUpWaitSteps", last_.waitSteps)
            .Int("gradeUpFrom", static_cast<int>(r.gradeUp.from))
            .Int("gradeUpTo", static_cast<int>(r.gradeUp.to));
}

eng::Task<> BingoChanceLottery::ContinueChance() {
    GameContext& ctx = Ctx(*this);
    BingoChanceState& lot = ctx.state.bingoChance;
    Globals& globals = ctx.state.globals;
    const BingoChanceState* watched = &lot;
    const auto pocketEntered = [watched] { return watched->isNext; };
    lot.isNext = false;
    SetContinueChance();
    const uint64_t ball = DropBall();
    co_await eng::WaitUntil(pocketEntered);
    TakePocket(ball, lot.hitPocket);
    PlaySe(ctx, SE::SE_BINGO_POCKET_IN);
    co_await eng::WaitSeconds(CONTINUE_POCKET_IN_SECONDS);

    const int32_t pocket = lot.hitPocket;
    const ContinueChanceResult r = PlayContinueChance(lot.continueChancePocket, pocket);
    using Kind = ContinueChanceResult::Kind;
    switch (r.kind) {
        case Kind::End:
            ctx.state.info.Post(ContinueChanceInfo::END);
            // The special mode ends here: the slot goes to fever if at least 1 of fever time is
            // left, otherwise to normal.
            globals.setSlotMode(globals.feverTime() >= 1 ? Globals::SLOT_MODE_FEVER : Globals::SLOT_MODE_NORMAL);
            ctx.events.Record("continue.end").Int("pocket", pocket).Int("slotMode", globals.slotMode());
            break;
        case Kind::BigJackpotChance:
            QueueLottery(ctx, LotteryKind::BIG_JPC, "continue.prize");
            ctx.state.info.Post(ContinueChanceInfo::BIG_JACKPOT_CHANCE);
            ctx.events.Record("continue.prize").Int("pocket", pocket).Str("kind", "big_jpc");
            break;
        case Kind::Prize:
        case Kind::TopPrize:
            globals.AddWin(Globals::COIN_1_SILVER, r.coins);
            // The ticker reads a negative value as a win amount, so 50 coins are posted as -50.
            ctx.state.info.Post(-r.coins);
            ctx.events.Record("continue.prize").Int("pocket", pocket).Int("coins", r.coins);
            break;
        case Kind::Nothing: break;
    }
    co_await eng::WaitSeconds(CONTINUE_SHOW_SECONDS);
    // After End the slot has left the special mode, so the wheel is not shown again. Other results
    // redraw it from the state and hold it for 2 more seconds.
    if (r.kind != Kind::End) {
        PlaySe(ctx, SE::SE_STEP_UP);
        SetContinueChance();
        co_await eng::WaitSeconds(CONTINUE_SHOW_SECONDS);
    }
    // Started only after the result has been shown, so the ball stays in its pocket meanwhile.
    StartSequence(DeleteBall(ball));
}

eng::Task<> BingoChanceLottery::DeleteBall(uint64_t ballId) {
    co_await eng::WaitSeconds(DELETE_WAIT_SECONDS);
    float start = 1.0f;
    for (;;) {
        // Looked up afresh after each wait, as the ball may have been destroyed in between; the
        // sequence then just ends.
        eng::GameObject* ball = GetScene().ObjectById(ballId);
        if (!ball) co_return;
        start = ball->LocalScale().x;
        // A ball still above the pocket zone keeps its size, and shrinking waits until it is down.
        if (ball->Position().z <= bingo_machine::POCKET_ZONE_Z) break;
        co_await eng::NextStep();
    }
    // About 100 steps of 0.01 ease the scale from the ball's own x scale toward 0, applied to all
    // three axes alike.
    for (float t = 0.0f; t <= 1.0f; t += DELETE_STEP) {
        eng::GameObject* ball = GetScene().ObjectById(ballId);
        if (!ball) co_return;
        ball->SetLocalScale(eng::vec3(Facilities::moveCos(t, start, 0.0f)));
        co_await eng::NextStep();
    }
    if (eng::GameObject* ball = GetScene().ObjectById(ballId)) GetScene().Destroy(*ball);
}

}  // namespace game
