/*
 * Runs the launcher and the flow of coins. Each launch takes one bet from the wallet and sends off
 * a ball, while pockets elsewhere raise the shared winBuf, which a second loop pays back one ball
 * at a time. Launching and crediting are separate sequences that meet only in the wallet, so wins
 * are still paid after the control is released. Start has to run first, as it sets gravity and
 * starts the paying loop.
 */
#include "game/smartball/sm_start.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/media/digit_system.hpp"
#include "game/media/se.hpp"
#include "game/state/game_context.hpp"
#include "game/state/scene_load_wait.hpp"

namespace game {

// The phase counts half-turns: 0 gives x = 0, 0.5 gives 9, 1 is back at 0 and 1.5 gives -9.
float Sm_Start::SweepX(float phase) { return SWEEP_HALF_WIDTH * std::sin(phase * PI); }

void Sm_Start::Start() {
    GameContext& ctx = Ctx(*this);
    // Clears wins still owed from before, so this table pays only for its own pockets.
    ctx.state.smartBall.winBuf = 0;
    GetEngine().SetGravity(GRAVITY);
    StartSequence(WinCtrl());
    StartSequence(RefillAfterLoad());
    // The sound player finds its own way into the context (SE::Awake); nothing to look up here.
    StartSequence(SetCoin());
}

void Sm_Start::FixedUpdate() {
    if (counter > 0) --counter;
    angle += ANGLE_STEP;
    eng::vec3 p = Object().LocalPosition();
    p.x = SweepX(angle);
    Object().SetLocalPosition(p);
}

void Sm_Start::ClickEnter() {
    // Stopping the old loop first keeps two presses from launching side by side.
    insertCoroutine.Stop();
    insertCoroutine = StartSequence(InsertBallCoroutine());
}

void Sm_Start::ClickExit() {
    insertCoroutine.Stop();
    insertCoroutine = eng::SequenceHandle();
}

eng::Task<> Sm_Start::InsertBallCoroutine() {
    // Without this wait, quick tapping would launch faster than holding. The loop itself runs on
    // when StartBall returns null, so a held control launches again once a credit covers the bet.
    if (counter > 0) co_await eng::WaitSeconds(PRESS_DELAY);
    for (;;) {
        StartBall();
        counter = COOL_DOWN_STEPS;
        co_await eng::WaitSeconds(LAUNCH_INTERVAL);
    }
}

eng::GameObject* Sm_Start::StartBall() {
    GameContext& ctx = Ctx(*this);
    Globals& globals = ctx.state.globals;
    if (!ctx.state.wallet.Spend(globals.bet, BalanceReason::SmartBallStake)) return nullptr;
    ShowCoin();
    if (ctx.se) ctx.se->PlaySE(SE::SE_SM_BALL);
    if (!ballPrefab) return nullptr;

    const eng::vec3 at = Object().LocalPosition();
    eng::GameObject& ball = GetScene().Instantiate(*ballPrefab, at, eng::quat(1.0f, 0.0f, 0.0f, 0.0f));
    eng::Random& rng = Rng();
    // Negative because the ball leaves along -z; the event below records the speed with its sign
    // turned.
    const float speed = static_cast<float>(rng.Range(-LAUNCH_SPEED_MAX, -LAUNCH_SPEED_MIN + 1));
    const float bounce = rng.Range(0.0f, boundMax);
    if (eng::RigidBody* body = ball.Body()) {
        body->SetMaxAngularVelocity(MAX_ANGULAR_VELOCITY);
        body->SetVelocity(eng::vec3(0.0f, 0.0f, speed));
        body->SetBounciness(bounce);
    }
    ctx.events.Record("sm.launch")
        .Int("ball", static_cast<int64_t>(ball.Id()))
        .Num("x", at.x)
        .Num("speed", -speed)
        .Num("bounce", bounce)
        .Int("bet", globals.bet)
        .Int("coin", ctx.state.wallet.Balance());
    return &ball;
}

eng::Task<> Sm_Start::WinCtrl() {
    co_await eng::WaitSeconds(CREDIT_DELAY);
    for (;;) {
        GameContext& ctx = Ctx(*this);
        int32_t& winBuf = ctx.state.smartBall.winBuf;
        if (winBuf > 0) {
            --winBuf;
            Globals& globals = ctx.state.globals;
            // Pays the bet set now, not the one staked at launch. With 15 balls owed at a bet of
            // 2, fifteen passes credit 30 coins in about 1.5 seconds.
            ctx.state.wallet.Credit(globals.bet, BalanceReason::SmartBallCredit);
            if (ctx.se) ctx.se->PlaySE(SE::SE_SM_WIN);
            ShowCoin();
            if (ballPrefab) {
                const eng::vec3 at(Rng().Range(-SWEEP_HALF_WIDTH, SWEEP_HALF_WIDTH), CREDIT_Y, CREDIT_Z);
                eng::GameObject& ball = GetScene().Instantiate(*ballPrefab, at, eng::quat(1.0f, 0.0f, 0.0f, 0.0f));
                // No launch velocity here: gravity alone drops the ball into the tray. The coins
                // are already in the wallet, so losing this ball costs nothing.
                if (eng::RigidBody* body = ball.Body()) body->SetMaxAngularVelocity(MAX_ANGULAR_VELOCITY);
            }
            ctx.events.Record("sm.credit")
                .Int("bet", globals.bet)
                .Int("coin", ctx.state.wallet.Balance())
                .Int("owed", winBuf);
        }
        co_await eng::WaitSeconds(CREDIT_INTERVAL);
    }
}

eng::Task<> Sm_Start::RefillAfterLoad() {
    // Before the load the balance is not the player's yet: refilled then, the load would put the
    // saved 0 back.
    co_await WaitForSceneLoad(*this);
    if (Ctx(*this).state.wallet.Refill(EmptyBalance::SmartBallTable)) ShowCoin();
}

eng::Task<> Sm_Start::SetCoin() {
    co_await eng::WaitSeconds(1.0f);
    ShowCoin();
}

void Sm_Start::ShowCoin() const {
    if (coinDigit) coinDigit->value = Ctx(*this).state.wallet.Balance();
}

}  // namespace game
