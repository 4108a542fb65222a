/*
 * Counts the steps a condition holds in a row and, at the limit, switches a body off until the
 * condition ends.
 */
#include "game/lottery/timed_release.hpp"

#include "engine/scene/game_object.hpp"
#include "game/state/game_context.hpp"

namespace game {

bool TimedRelease::Released() const { return body && !body->ActiveSelf(); }

void TimedRelease::FixedUpdate() {
    if (!holds || !body) return;
    if (!holds()) {
        steps_ = 0;
        if (!body->ActiveSelf()) body->SetActive(true);
        return;
    }
    ++steps_;
    // While the body stays off this test fails, so a hold records one event though the count runs
    // on.
    if (body->ActiveSelf() && HeldSeconds() >= releaseSeconds) {
        body->SetActive(false);
        Ctx(*this).events.Record(releaseEvent).Num("seconds", HeldSeconds());
    }
}

}  // namespace game
