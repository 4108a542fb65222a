#include "game/pusher/delete_wall.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "game/frontend/se.hpp"
#include "game/pusher/coin_ledger.hpp"
#include "game/state/event_log.hpp"
#include "game/state/globals.hpp"

namespace game {

namespace {

void PlaySound(int32_t id) {
    if (Globals::se) Globals::se->PlaySE(id);
}

}  // namespace

void DeleteWall::OnTriggerEnter(eng::GameObject& other) {
    if (other.Tag() == Globals::TAG_COIN) {
        if (isWinWall) {
            PlaySound(SE::SE_WIN_HOLE);
            Globals::setCoin(Globals::coin() + 1);
        }
        if (CoinLedger* ledger = CoinLedger::Active()) {
            const CoinExit exit = isWinWall ? CoinExit::Win : isCatch ? CoinExit::Catch : CoinExit::Side;
            ledger->NoteExit(other, exit, where);
        }
        GetScene().Destroy(other);
    } else if (other.Tag() == Globals::TAG_FIELD_BALL) {
        PlaySound(SE::SE_FALL_BALL);
        Globals::setFieldBall(Globals::fieldBall() - 1);
        Globals::AddLottary(LOTTARY::BINGO_CHANCE);
        const eng::vec3 p = other.Position();
        EventLog::Record("ball.fell").Str("where", where).Num("x", p.x);
        EventLog::Record("lottery.queued").Str("kind", "BINGO_CHANCE");
        GetScene().Destroy(other);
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
