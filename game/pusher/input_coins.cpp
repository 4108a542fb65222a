/*
 * Runs the table's coin traffic as two loops: one drops the player's coins while the pointer is
 * held, the other, launched in Start, pays out what is owed. They meet in the shared globals,
 * where canWinCoin ends the first loop but only pauses the second, and the slot mode picks the
 * coin type for both. Coins go through CreateCoin and the factory this component owns. LendFactory
 * also publishes that factory in the context, so the pointer there must be withdrawn before the
 * factory dies.
 */
#include "game/pusher/input_coins.hpp"

#include "engine/core/clock.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/renderers.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/attractions/jackpot.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/se.hpp"
#include "game/state/event_log.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {

// --- Drop area ------------------------------------------------------------------------------

void InputCoins::PointerEnter() {
    // Stops a loop still running from an earlier press, as two at once would spend and drop at
    // double the rate.
    inputCoinCoroutine.Stop();
    inputCoinCoroutine = StartSequence(InputCoin());
}

void InputCoins::PointerExit() {
    inputCoinCoroutine.Stop();
    inputCoinCoroutine = eng::SequenceHandle();
}

// Maps the screen linearly and mirrored: at a width of 1000, a pointer at 250 gives 0.25 * -3.2 +
// 1.6 = 0.8. Nothing is clamped, so a pointer off the screen lands beyond the span; a width of
// zero or less gives the centre.
float InputCoins::DropX(float pointerX, float screenWidth) {
    if (screenWidth <= 0.0f) return 0.0f;
    return pointerX / screenWidth * (-2.0f * DROP_HALF_SPAN) + DROP_HALF_SPAN;
}

eng::Task<> InputCoins::InputCoin() {
    Globals& globals = Ctx(*this).state.globals;
    Wallet& wallet = Ctx(*this).state.wallet;
    // Passes are due every 0.25 s from the press, so the rhythm is exactly four a second although
    // 0.25 s is not a whole number of physics steps.
    double due = Time().GameTime();
    for (;;) {
        // A lottery has closed the coin economy: the player presses again once it is over.
        if (!globals.canWinCoin) co_return;
        // An empty balance is refilled in place of this pass's drop.
        if (!wallet.Refill(EmptyBalance::PusherDrop) && wallet.Spend(1, BalanceReason::Drop)) {
            PlaySound(SE::SE_COIN_INSERT);
            const int32_t type =
                globals.slotMode() == Globals::SLOT_MODE_SPECIAL ? Globals::COIN_5_GOLD : Globals::COIN_1_SILVER;
            const eng::InputState& input = Input();
            const float x = DropX(input.pointerPosition.x, input.screenSize.x);
            CreateCoin(type, eng::vec3(x, DROP_Y, DROP_Z), DROP_VELOCITY, Globals::LAYER_DEFAULT);
            Ctx(*this).events.Record("coin.dropped").Num("x", x).Int("balance", wallet.Balance());
        }
        // The due time advances from the last due time, not from now, so lateness does not add up:
        // a pass due at 0.25 s that runs at 0.26 s waits 0.24 s for the next.
        due += DROP_INTERVAL;
        co_await eng::WaitSeconds(static_cast<float>(due - Time().GameTime()));
    }
}

// --- Payout ---------------------------------------------------------------------------------

eng::Task<> InputCoins::PayoutCoin() {
    Globals& globals = Ctx(*this).state.globals;
    co_await eng::WaitSeconds(1.0f);
    for (;;) {
        // Polls instead of returning, since Start launches this loop just once; what is owed stays
        // in the counters meanwhile.
        if (!globals.canWinCoin) {
            co_await eng::NextStep();
            continue;
        }
        if (Ctx(*this).state.jackpot.jackpotNum != 0) {
            eng::SequenceHandle effect = jpScpt->StartSequence(jpScpt->JackpotEffect());
            co_await effect;
        }
        // Highest coin type first, at most one coin of each type per sweep.
        for (int32_t i = Globals::COIN_5_GOLD; i >= Globals::COIN_1_SILVER; --i) {
            // Two gold and one silver owed come out as gold, silver, gold over two sweeps.
            if (globals.GetWin(i) < 1) continue;
            globals.AddWin(i, -1);
            PayOutCoinPattern(i);
            // Sounds on every second coin of a type: with 3 owed, the counts left are 2, 1 and 0,
            // so the first and last coins sound.
            if (globals.GetWin(i) % 2 == 0) PlaySound(SE::SE_WIN);
            co_await eng::WaitSeconds(PAYOUT_INTERVAL);
        }
        if (globals.GetTotalWin() <= 0 && isOpen) {
            co_await eng::WaitSeconds(2.0f);
            isOpen = false;
            StartSequence(CloseWinBox());
        } else if (globals.GetTotalWin() > 0 && !isOpen) {
            // The flag is set before the animation runs, so later passes do not start it again.
            isOpen = true;
            StartSequence(OpenWinBox());
        }
        if (globals.ballBuf() <= 0) {
            co_await eng::NextStep();
            continue;
        }
        if (!isOpen) {
            isOpen = true;
            StartSequence(OpenWinBox());
        }
        // The ball moves from owed to on the table before its body exists; DeleteWall takes it off
        // the count when it falls.
        globals.setBallBuf(globals.ballBuf() - 1);
        globals.setFieldBall(globals.fieldBall() + 1);
        StartSequence(PayoutBall());
        co_await eng::WaitSeconds(1.0f);
        if (isOpen && globals.GetTotalWin() == 0) {
            isOpen = false;
            StartSequence(CloseWinBox());
        }
        co_await eng::NextStep();
    }
}

int32_t InputCoins::PayOutCoinPattern(int32_t /*coinType*/) {
    // The colour follows the slot mode; the argument only says which counter is being paid.
    const int32_t type =
        Ctx(*this).state.globals.slotMode() == Globals::SLOT_MODE_SPECIAL ? Globals::COIN_5_GOLD : Globals::COIN_1_SILVER;
    const float x = Rng().Range(-PAYOUT_HALF_SPAN, PAYOUT_HALF_SPAN);
    const float y = patternCounter % 2 != 0 ? PAYOUT_Y_ODD : PAYOUT_Y_EVEN;
    CreateCoin(type, eng::vec3(x, y, PAYOUT_Z), eng::vec3(0.0f), Globals::LAYER_PayoutCoin);
    // PayoutCoin has already lowered the counter, so the amount owed excludes this coin.
    Ctx(*this).events.Record("payout.coin").Num("x", x).Num("y", y).Int("owed", Ctx(*this).state.globals.GetTotalWin());
    ++patternCounter;
    return patternCounter;
}

eng::Task<> InputCoins::PayoutBall() {
    eng::GameObject& ball = GetScene().Instantiate(*ballPrefab, BALL_SPAWN, ballPrefab->LocalRotation());
    // Kept across the wait in place of the reference, which would dangle if a wall destroyed the
    // ball.
    const uint64_t id = ball.Id();
    Ctx(*this).events.Record("ball.paid")
        .Int("fieldBall", Ctx(*this).state.globals.fieldBall())
        .Int("ball", static_cast<int64_t>(id));
    co_await eng::WaitSeconds(2.0f);
    // The ball may have left the table meanwhile.
    if (eng::GameObject* still = GetScene().ObjectById(id))
        if (eng::RigidBody* body = still->Body()) body->SetDrag(BALL_PAYOUT_DRAG);
}

eng::Task<> InputCoins::OpenWinBox() {
    // Takes about twenty steps of 0.05, one position per NextStep; CloseWinBox follows the same
    // course with the ends swapped.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        winBoxParent->SetLocalPosition(eng::vec3(0.0f, Facilities::moveBezier(3, t, 0.0f, WIN_BOX_UP), 0.0f));
        co_await eng::NextStep();
    }
}

eng::Task<> InputCoins::CloseWinBox() {
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        winBoxParent->SetLocalPosition(eng::vec3(0.0f, Facilities::moveBezier(3, t, WIN_BOX_UP, 0.0f), 0.0f));
        co_await eng::NextStep();
    }
}

// --- Coin factory ---------------------------------------------------------------------------

eng::GameObject* InputCoins::CreateCoin(int32_t coinType, eng::vec3 pos, eng::vec3 velocity, const std::string& layer) {
    return own_.factory ? own_.factory->Create(coinType, pos, velocity, layer) : nullptr;
}

void InputCoins::SetCoinTemplate(eng::GameObject& coinTemplate) {
    coinPrefab = &coinTemplate;
    LendFactory();
}

void InputCoins::LendFactory() {
    GameContext& ctx = Ctx(*this);
    // Withdraws the lent pointer before the assignment below frees the old factory. Without a
    // template here, a factory lent by another component stays in place.
    if (ctx.coins == own_.factory.get()) ctx.coins = nullptr;
    own_.factory = coinPrefab ? std::make_unique<CoinFactory>(*coinPrefab, ctx.ledger) : nullptr;
    if (own_.factory) ctx.coins = own_.factory.get();
}

// --- Lifecycle ------------------------------------------------------------------------------

void InputCoins::Awake() {
    Ctx(*this).state.globals.setFieldBall(0);
    LendFactory();
}

void InputCoins::Start() {
    // The scene description may have set another template since Awake.
    if (coinPrefab && (!own_.factory || &own_.factory->Template() != coinPrefab)) LendFactory();
    StartSequence(PayoutCoin());
    GetEngine().SetGravity(eng::vec3(0.0f, GRAVITY_Y, 0.0f));
}

void InputCoins::Update() {
    winDigit->value = Ctx(*this).state.globals.GetTotalWin();
    coinDigit->value = Ctx(*this).state.wallet.Balance();
}

void InputCoins::OnDestroy() {
    // The context may already be gone at teardown, hence the null check. The pointer is cleared
    // only while it is ours, so a factory lent later by another component stays.
    if (GameContext* ctx = FindCtx(*this); ctx && ctx->coins == own_.factory.get()) ctx->coins = nullptr;
}

void InputCoins::PlaySound(int32_t id) const {
    if (SE* se = Ctx(*this).se) se->PlaySE(id);
}

}  // namespace game
