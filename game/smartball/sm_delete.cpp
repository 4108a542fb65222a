/*
 * Takes balls off the table at its drains and moves a ball crossing the entry line onto layer 0,
 * where the guard can stop it.
 */
#include "game/smartball/sm_delete.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/state/game_context.hpp"
#include "game/state/globals.hpp"

namespace game {

void Sm_Delete::OnTriggerEnter(eng::GameObject& other) {
    if (other.IsDestroyed()) return;
    // The event reads the ball's id and position, so it precedes Destroy.
    Ctx(*this).events.Record("sm.drain").Str("where", where).Int("ball", static_cast<int64_t>(other.Id())).Num("z", other.Position().z).Num("y", other.Position().y);
    GetScene().Destroy(other);
}

void Sm_WallTrigger::OnTriggerEnter(eng::GameObject& other) {
    if (other.Tag() != Globals::TAG_LOTTERY_BALL) return;
    other.SetLayer(0);  // "Default"
}

}  // namespace game
