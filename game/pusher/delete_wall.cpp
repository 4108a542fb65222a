/*
 * Settles what a coin or field ball is worth when it leaves the table, then destroys it. The
 * trigger handler does all the bookkeeping: wallet credit and ledger entry for a coin, ball count
 * and queued lottery for a ball. The catcher scans the scene's bodies as the physics steps run and
 * feeds those the volumes missed to the same handler on its own object, so both routes end alike.
 */
#include "game/pusher/delete_wall.hpp"

#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/media/se.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

void PlaySound(const GameContext& ctx, int32_t id) {
    if (ctx.se) ctx.se->PlaySE(id);
}

}  // namespace

void DeleteWall::OnTriggerEnter(eng::GameObject& other) {
    GameContext& ctx = Ctx(*this);
    Globals& globals = ctx.state.globals;
    if (other.Tag() == Globals::TAG_COIN) {
        if (isWinWall) {
            PlaySound(ctx, SE::SE_WIN_HOLE);
            ctx.state.wallet.Credit(1, BalanceReason::WinPocket);
            if (onCredited) onCredited(other);
        }
        if (CoinLedger* ledger = ctx.ledger) {
            // Win is tested before catch, so a wall with both flags set reports a win, matching
            // the credit above.
            const CoinExit exit = isWinWall ? CoinExit::Win : isCatch ? CoinExit::Catch : CoinExit::Side;
            ledger->NoteExit(other, exit, where);
        }
        GetScene().Destroy(other);
    } else if (other.Tag() == Globals::TAG_FIELD_BALL) {
        PlaySound(ctx, SE::SE_FALL_BALL);
        // Balances the increment PayoutCoin makes when it releases a ball.
        globals.setFieldBall(globals.fieldBall() - 1);
        const eng::vec3 p = other.Position();
        ctx.events.Record("ball.fell").Str("where", where).Num("x", p.x).Int("ball", static_cast<int64_t>(other.Id()));
        QueueLottery(ctx, LotteryKind::BINGO_CHANCE, "ball.fell");
        GetScene().Destroy(other);
    }
}

void StrayCatcher::FixedUpdate() {
    DeleteWall* wall = Object().GetComponent<DeleteWall>();
    if (!wall) return;
    // Counts down from 25, so the box test runs on every 25th step while the height test below
    // runs on each one.
    const bool checkBounds = --countdown_ <= 0;
    if (checkBounds) countdown_ = CHECK_EVERY;
    std::vector<eng::GameObject*> fallen;
    std::vector<eng::GameObject*> strays;
    for (eng::RigidBody* body : GetScene().Bodies()) {
        eng::GameObject& o = body->Object();
        // Taking a body that is already destroyed would credit or count it a second time.
        if (o.IsDestroyed() || (o.Tag() != Globals::TAG_COIN && o.Tag() != Globals::TAG_FIELD_BALL)) continue;
        const eng::vec3 p = o.Position();
        if (p.y < catchBelowY) {
            fallen.push_back(&o);
            continue;
        }
        if (!checkBounds) continue;
        const bool inside = glm::all(glm::greaterThanEqual(p, boundsMin)) && glm::all(glm::lessThanEqual(p, boundsMax));
        if (!inside) strays.push_back(&o);
    }
    // Handled after the scan: the wall destroys what it takes, which changes the body list.
    for (eng::GameObject* o : fallen) wall->OnTriggerEnter(*o);
    for (eng::GameObject* o : strays) {
        const eng::vec3 p = o->Position();
        // Recorded first, because the wall destroys the body.
        Ctx(*this).events.Record("body.escaped").Str("tag", o->Tag()).Num("x", p.x).Num("y", p.y).Num("z", p.z);
        wall->OnTriggerEnter(*o);
    }
}

void BallDragReset::OnTriggerEnter(eng::GameObject& other) {
    if (other.Tag() != Globals::TAG_FIELD_BALL) return;
    if (eng::RigidBody* body = other.Body()) {
        body->SetDrag(0.0f);
        body->SetMass(BALL_MASS);
    }
}

}  // namespace game
